/*
 * Drives tool windows and an MDI child form against a small station form that hosts an MDI area
 * and records the messages they send it. A tool window switches between two views, floating or
 * inside the area, and the tests check that its content, visibility and placement come through.
 * The state tests go through the registry: values are committed under a key, then a window of the
 * matching name loads them. The stored names begin with the window's name, so both sides must
 * agree on it.
 */
#include "ui/BaseToolWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTreeView>
#include <QWindow>

#include <memory>
#include <vector>

#include "foundation/RegStore.h"
#include "platform/gui/Action.h"
#include "tests/gui/RunLoopUntil.h"
#include "ui/BaseMDIChildForm.h"
#include "ui/MDIFrame.h"
#include "ui/StationForm.h"
#include "ui/WindowLifeMessages.h"
#include "ui/WorkAreaFit.h"

namespace qm {
namespace {

const std::string kKey = "Software\\Quarnel\\Test\\ToolWindows";

// A station form with an MDI area that writes down the life messages it hears.
class TMDIStation : public TStationForm, public TMDIFrame {
public:
  TMDIStation() : area(new QMdiArea(this)) {
    resize(800, 600);
    // The fixed 640 by 480 area is what the clamped rectangle in a later test is worked out from.
    area->setGeometry(0, 0, 640, 480);
  }
  QMdiArea* MDIArea() const override { return area; }

  QMdiArea* area;
  // The pointers serve for comparison only; by the time a test looks, the window behind one may be
  // deleted.
  std::vector<std::pair<uint32_t, QWidget*>> heard;

protected:
  void WndProc(TMessage& message) override {
    // Other messages are left out, so that the tests can compare the whole list exactly.
    if (message.Msg >= QM_WINDOW_CREATED && message.Msg <= QM_WINDOW_CHANGED)
      heard.emplace_back(message.Msg, WindowOfLifeMessage(message.WParam));
  }
};

class BaseWindows : public ::testing::Test {
protected:
  // Showing the station gives it a native window handle, which the view switch test compares with
  // a tool window's transient parent.
  void SetUp() override { station->show(); }

  TBaseToolWindow* MakeWindow(const char* name) {
    auto* window = MakeForm<TBaseToolWindow>(station.get());
    window->SetName(name);
    return window;
  }

  std::unique_ptr<TMDIStation> station{MakeForm<TMDIStation>()};
};

TEST_F(BaseWindows, AToolWindowTellsTheStationOfItsLifeInOrder) {
  auto* window = MakeWindow("WatchWindow");
  window->SetCaption(QStringLiteral("ウォッチ"));
  window->show();
  window->close();
  delete window;
  using Heard = std::vector<std::pair<uint32_t, QWidget*>>;
  // The three changes expected in the middle match the three steps between making and deleting:
  // caption, show and close.
  EXPECT_EQ(station->heard, Heard({{QM_WINDOW_CREATED, window},
                                   {QM_WINDOW_CHANGED, window},
                                   {QM_WINDOW_CHANGED, window},
                                   {QM_WINDOW_CHANGED, window},
                                   {QM_WINDOW_DESTROYED, window}}));
}

TEST_F(BaseWindows, AnMDIChildTellsTheStationAndKeepsRightClicksFromItsParent) {
  auto* child = MakeForm<TBaseMDIChildForm>(station.get());
  child->SetCaption(QStringLiteral("a.pl"));
  QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
  // A new event starts out accepted, so without this the check below would pass even if the child
  // did nothing.
  press.ignore();
  QCoreApplication::sendEvent(child, &press);
  EXPECT_TRUE(press.isAccepted());
  delete child;
  using Heard = std::vector<std::pair<uint32_t, QWidget*>>;
  EXPECT_EQ(station->heard, Heard({{QM_WINDOW_CREATED, child}, {QM_WINDOW_CHANGED, child}, {QM_WINDOW_DESTROYED, child}}));
}

TEST_F(BaseWindows, ClosingAToolWindowOnlyHidesItInEitherView) {
  auto* window = MakeWindow("ProjectWindow");
  window->show();
  window->close();
  EXPECT_FALSE(window->Shown());
  window->show();
  // The first argument is whether the window may dock, the second whether it takes the tool view;
  // here it moves into the MDI area.
  window->SetViewMode(true, false);
  ASSERT_NE(window->MDIWindow(), nullptr);
  EXPECT_TRUE(window->Shown());
  window->MDIWindow()->close();
  // Runs deletions put off with deleteLater, which would otherwise wait for an event loop. A sub
  // window that its close had doomed would be gone before the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(window->MDIWindow(), nullptr);
  EXPECT_FALSE(window->Shown());
}

TEST_F(BaseWindows, AViewSwitchMovesTheWindowWithItsLiveContent) {
  auto* window = MakeWindow("MessageWindow");
  auto* content = new QLabel(QStringLiteral("内容"), window);
  window->show();
  window->SetViewMode(true, false);
  EXPECT_FALSE(window->ToolView());
  ASSERT_NE(window->MDIWindow(), nullptr);
  EXPECT_EQ(window->MDIWindow()->mdiArea(), station->area);
  // The label still has the same parent, so the window itself moved into the area and was not
  // rebuilt there.
  EXPECT_EQ(content->parentWidget(), window);
  EXPECT_TRUE(window->Shown());

  window->SetViewMode(true, true);
  // A sub window given up through deleteLater would still be listed in the area until this runs.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window->ToolView());
  EXPECT_EQ(window->MDIWindow(), nullptr);
  EXPECT_TRUE(station->area->subWindowList().isEmpty());
  EXPECT_EQ(content->parentWidget(), window);
  EXPECT_EQ(window->windowType(), Qt::Tool);
  EXPECT_TRUE(window->Shown());
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), station->windowHandle());
}

TEST_F(BaseWindows, TheToggleCommandsSwitchAndShowTheirState) {
  auto* window = MakeWindow("CodeExplore");
  TAction dock;
  TAction view;
  // A new window starts dockable and in the tool view, so both actions come back checked. Updating
  // again after the toggles is what carries the new state into them.
  window->ToggleDockUpdate(&dock);
  window->ToggleViewUpdate(&view);
  EXPECT_TRUE(dock.Checked());
  EXPECT_TRUE(view.Checked());
  window->ToggleDockExecute(&dock);
  window->ToggleViewExecute(&view);
  window->ToggleDockUpdate(&dock);
  window->ToggleViewUpdate(&view);
  EXPECT_FALSE(dock.Checked());
  EXPECT_FALSE(view.Checked());
  EXPECT_NE(window->MDIWindow(), nullptr);
}

TEST_F(BaseWindows, AnMDIRectangleIsKeptInsideTheClientArea) {
  auto* window = MakeWindow("BreakPointWindow");
  window->SetMDIRect(QRect(2000, 1500, 300, 150));
  window->MakeMDIChild();
  ASSERT_NE(window->MDIWindow(), nullptr);
  // Only the position gives way, the size stays: 640 - 300 = 340 across and 480 - 150 = 330 down.
  EXPECT_EQ(window->MDIWindow()->geometry(), QRect(340, 330, 300, 150));
  EXPECT_EQ(window->Tag(), 0);
}

TEST_F(BaseWindows, AMaximisedMDIChildStoresItsRestoredRectangle) {
  auto* window = MakeWindow("CGICueWindow");
  window->show();
  window->SetViewMode(true, false);
  QMdiSubWindow* host = window->MDIWindow();
  ASSERT_NE(host, nullptr);
  host->setGeometry(10, 20, 300, 150);
  host->showMaximized();
  // If maximising had no effect, the last check would pass without proving anything, so the test
  // stops here.
  ASSERT_NE(host->geometry(), QRect(10, 20, 300, 150));
  window->StorePlacement();
  EXPECT_EQ(window->MDIRect(), QRect(10, 20, 300, 150));
}

TEST_F(BaseWindows, TheStateRoundTripsAndTheShowStateComesBackInTheTag) {
  struct Row {
    const char* name;
    bool toolView;
    bool shown;
    // The view and the show state in one number: 2 for an MDI child plus 1 when shown, so a hidden
    // MDI child gives 2 and a shown one 3.
    int32_t tag;
  };
  const std::vector<Row> rows = {
      {"hidden tool window", true, false, 0},
      {"floating tool window", true, true, 1},
      {"hidden MDI child", false, false, 2},
      {"MDI child", false, true, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* saved = MakeWindow("WinBarWindow");
    saved->setGeometry(100, 110, 300, 210);
    saved->SetMDIRect(QRect(5, 6, 200, 100));
    // Not dockable is the opposite of what a window gets from an empty registry, so the check
    // after loading shows that the value was really read.
    saved->SetViewMode(false, row.toolView);
    if (row.toolView) {
      saved->setVisible(row.shown);
    } else {
      saved->show();
      // In the MDI view the sub window is hidden or shown, not the tool window inside it.
      saved->MDIWindow()->setVisible(row.shown);
    }
    {
      TRegStoreWriter writer(HKEY_CURRENT_USER, kKey);
      saved->SaveState(writer);
      writer.Commit();
    }
    delete saved;
    // A new window under the same name finds the saved values, and nothing it reports can be left
    // over from the deleted one.
    auto* loaded = MakeWindow("WinBarWindow");
    TRegStoreReader reader(HKEY_CURRENT_USER, kKey);
    loaded->LoadState(reader);
    EXPECT_EQ(loaded->Tag(), row.tag);
    EXPECT_FALSE(loaded->Dockable());
    EXPECT_EQ(loaded->NormalRect(), QRect(100, 110, 300, 210));
    EXPECT_EQ(loaded->MDIRect(), QRect(5, 6, 200, 100));
    delete loaded;
  }
}

TEST_F(BaseWindows, AFreshRegistryLeavesEveryWindowToFloatShownAtItsDefaults) {
  auto* window = MakeWindow("MessageWindow");
  // Taken before loading, to show that missing values leave the default rectangle as it was.
  const QRect normal = window->NormalRect();
  TRegStoreReader reader(HKEY_CURRENT_USER, kKey + "\\Missing");
  window->LoadState(reader);
  EXPECT_EQ(window->Tag(), 1);
  EXPECT_TRUE(window->Dockable());
  EXPECT_EQ(window->NormalRect(), normal);
  EXPECT_EQ(window->MDIRect(), QRect(0, 0, 320, 200));
  EXPECT_EQ(window->size(), QSize(320, 200));
}

TEST_F(BaseWindows, ANormalRectangleOutOfReachGivesTheDefaultAndOneHalfOffComesOn) {
  // A window that has loaded nothing supplies the default that the unusable rows must fall back
  // to.
  const QRect centred = MakeWindow("Probe")->NormalRect();
  // Brought on with its frame, where the platform gives windows one.
  const QMargins frame = KnownFrameMargins();
  struct Row {
    const char* name;
    QRect stored;
    QRect loaded;
  };
  // A rectangle that is out of reach or has no real size is dropped whole. The one at (-100, -50)
  // is still partly visible, so it keeps its 300 by 200 and moves just far enough for its frame to
  // fit at the top left corner.
  const std::vector<Row> rows = {
      {"on a monitor that is gone", QRect(5000, 4000, 300, 200), centred},
      {"no width", QRect(100, 100, 0, 200), centred},
      {"negative height", QRect(100, 100, 300, -20), centred},
      {"partly off the screen comes back onto it", QRect(-100, -50, 300, 200),
       QRect(frame.left(), frame.top(), 300, 200)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      // Written by hand, because the rows need rectangles that a window on this screen would
      // hardly save itself.
      TRegStoreWriter writer(HKEY_CURRENT_USER, kKey);
      writer.WriteInteger("Watch.NormalLeft", row.stored.left());
      writer.WriteInteger("Watch.NormalTop", row.stored.top());
      writer.WriteInteger("Watch.NormalWidth", row.stored.width());
      writer.WriteInteger("Watch.NormalHeight", row.stored.height());
      writer.Commit();
    }
    auto* window = MakeWindow("Watch");
    TRegStoreReader reader(HKEY_CURRENT_USER, kKey);
    window->LoadState(reader);
    EXPECT_EQ(window->NormalRect(), row.loaded);
    delete window;
  }
}

TEST_F(BaseWindows, ColumnWidthsRoundTripAndANegativeWidthReadsAsZero) {
  auto* window = MakeWindow("WatchWindow");
  QStandardItemModel model(1, 3);
  // The window is the parent, yet the list lives on the stack. It is destroyed at the end of the
  // test, before the model and the window, and so is not deleted twice.
  QTreeView list(window);
  // The object name is the middle part of the stored names, as in "WatchWindow.WatchList.Column0".
  list.setObjectName(QStringLiteral("WatchList"));
  list.setModel(&model);
  // Lets a column shrink to nothing, so that the header's own minimum does not get in the way of
  // the expected zero.
  list.header()->setMinimumSectionSize(0);
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kKey);
    writer.WriteInteger("WatchWindow.WatchList.Column0", -5);
    writer.WriteInteger("WatchWindow.WatchList.Column1", 80);
    writer.Commit();
  }
  // Nothing is stored for the third column, so loading must leave this width alone.
  const int third = list.header()->sectionSize(2);
  TRegStoreReader reader(HKEY_CURRENT_USER, kKey);
  window->LoadColumnWidths(reader, list);
  EXPECT_EQ(list.header()->sectionSize(0), 0);
  EXPECT_EQ(list.header()->sectionSize(1), 80);
  EXPECT_EQ(list.header()->sectionSize(2), third);

  // Differs from the stored -5 and the loaded 0, so reading 33 back proves that the save wrote the
  // current width.
  list.header()->resizeSection(0, 33);
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kKey);
    window->SaveColumnWidths(writer, list);
    writer.Commit();
  }
  TRegStoreReader again(HKEY_CURRENT_USER, kKey);
  EXPECT_EQ(again.ReadInteger("WatchWindow.WatchList.Column0"), 33);
  EXPECT_EQ(again.ReadInteger("WatchWindow.WatchList.Column1"), 80);
}

}  // namespace
}  // namespace qm
