/*
 * Checks the window that holds a floating toolbar, first its fitting arithmetic alone and then
 * docking, visibility, sizing and start-up order with real windows. The test bar names
 * TToolBarContainer::Make as its float host factory, so ManualFloat on the bar is what brings a
 * container into being, and HostDockSite leads back to it. The bar lays itself out with the same
 * rows class as the arithmetic test, so both expect the same sizes. Mouse state comes from a
 * pointer value the fixture hands to the tracker, and deferred deletions are flushed by hand.
 */
#include "ui/ToolBarContainer.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "platform/gui/FittingClient.h"
#include "platform/gui/FloatHostTracker.h"
#include "ui/ContainerFitting.h"
#include "ui/StationForm.h"

namespace qm {
namespace {

// Ten buttons of 23 x 22 that wrap in rows, as a floating toolbar lays itself out.
class ContainerTestRows : public TFittingClient {
public:
  static constexpr int kButtons = 10;
  static constexpr int kWidth = 23;
  static constexpr int kHeight = 22;
  // Answers with whole buttons whatever is asked: the given side is clamped to 1 to 10 cells and
  // the other is the quotient rounded up. By height, 50 / 22 gives 2 rows, so 5 columns and 115 x
  // 44. By width, 180 / 23 gives 7 columns, so 2 rows and 161 x 44.
  QSize FitSize(QSize wanted, bool byHeight) const override {
    if (byHeight) {
      const int rows = std::clamp(wanted.height() / kHeight, 1, kButtons);
      const int columns = (kButtons + rows - 1) / rows;
      // The rows are counted again from the columns, since rounding the columns up can leave fewer
      // than asked for: 6 rows need 2 columns, and those fill only 5 rows.
      return {columns * kWidth, ((kButtons + columns - 1) / columns) * kHeight};
    }
    const int columns = std::clamp(wanted.width() / kWidth, 1, kButtons);
    return {columns * kWidth, ((kButtons + columns - 1) / columns) * kHeight};
  }
};

// A toolbar stand-in: dockable, floats in a container, fits like the rows above.
class ContainerTestBar : public QWidget, public TDockControl, public ContainerTestRows {
public:
  explicit ContainerTestBar(QWidget* parent) : QWidget(parent), TDockControl(this) {
    DragKind = TDragKind::Dock;
    FloatHostFactory = &TToolBarContainer::Make;
    setWindowTitle(QStringLiteral("検索"));
    resize(kButtons * kWidth, kHeight);
  }
};

TEST(ContainerFitting, SettlesOnAFittedLayoutKeepingTheEdgesOppositeTheDraggedOnes) {
  const ContainerTestRows rows;
  const QRect start(600, 300, 230, 22);  // one row
  struct Row {
    const char* name;
    QRect now;
    QRect settled;
  };
  // With the top edge up, 72 / 22 gives 3 rows and 4 columns, 92 x 66; the bottom stays at 322, so
  // the top is 322 - 66 = 256. With the left edge in, the width settles at 161 and the right stays
  // at 830, so x is 830 - 161 = 669.
  const Row table[] = {
      {"bottom edge down: by height, two rows", QRect(600, 300, 230, 50), QRect(600, 300, 115, 44)},
      {"bottom edge far down: as many rows as buttons", QRect(600, 300, 230, 400), QRect(600, 300, 23, 220)},
      {"top edge up: the bottom stays", QRect(600, 250, 230, 72), QRect(600, 256, 92, 66)},
      {"right edge in: by width", QRect(600, 300, 180, 22), QRect(600, 300, 161, 44)},
      {"left edge in: the right stays", QRect(650, 300, 180, 22), QRect(669, 300, 161, 44)},
      {"bottom-left corner: by width, right and top stay", QRect(650, 300, 180, 60), QRect(669, 300, 161, 44)},
      {"narrower than a button: one column", QRect(600, 300, 10, 22), QRect(600, 300, 23, 220)},
      {"unchanged", start, start},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    // Comparing the start rectangle with the present one tells which edges were dragged, and that
    // decides both the side to fit by and the edges to hold.
    EXPECT_EQ(FitContainerRect(start, row.now, rows), row.settled);
  }
}

class ContainerHost : public testing::Test {
protected:
  void SetUp() override {
    window.setGeometry(50, 50, 400, 100);
    bar = new ContainerTestBar(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Tests press and release the button by writing to the pointer member. The function captures
    // the fixture, so TearDown has to take it back before the fixture is destroyed.
    TFloatHostTracker::Instance().SetPointerSource([this] { return pointer; });
  }
  void TearDown() override {
    TFloatHostTracker::Instance().SetPointerSource({});
    // A floating bar lives in its container, outside the fixture's window, so deleting its
    // top-level window removes both. A docked bar is left to the window that owns it.
    if (bar && bar->window() != &window) delete bar->window();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Null when the bar has no host or is docked at a site that is not a container, so tests assert
  // it before use.
  TToolBarContainer* Container() const { return dynamic_cast<TToolBarContainer*>(bar->HostDockSite()); }

  TPointerState pointer{true, QPoint(0, 0), false};
  QWidget window;
  // Guarded, because the bar can be destroyed together with its container and TearDown must be
  // able to tell.
  QPointer<ContainerTestBar> bar;
};

TEST_F(ContainerHost, HoldsOneControlTakesItsCaptionAndNeverTakesTheFocus) {
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  TToolBarContainer* container = Container();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->ToolBar(), bar);
  EXPECT_EQ(container->Caption(), QStringLiteral("検索"));
  EXPECT_EQ(container->geometry(), QRect(600, 300, 230, 22));
  EXPECT_EQ(container->windowType(), Qt::Tool);
  EXPECT_TRUE(container->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(container->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(container->isVisible());

  // A second control is refused, by the site's veto and by the container itself.
  auto* second = new ContainerTestBar(&window);
  QRect influence;
  // Starts as true, so a false afterwards is the site's own answer. The direct docking attempt
  // that follows must fail too and leave the second bar with its old parent.
  bool canDock = true;
  container->GetSiteInfo(second, influence, QPoint(610, 310), canDock);
  EXPECT_FALSE(canDock);
  EXPECT_FALSE(second->ManualDock(container));
  EXPECT_EQ(second->parentWidget(), &window);
  EXPECT_EQ(container->DockClients().size(), 1U);
}

TEST_F(ContainerHost, AContainerFittedAroundAFewButtonsKeepsItsCaptionRoom) {
  bar->resize(2 * ContainerTestRows::kWidth, ContainerTestRows::kHeight);
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 46, 22)));
  TToolBarContainer* container = Container();
  ASSERT_NE(container, nullptr);
  // The least width depends on the font in use, so it is compared with the measured caption and
  // not with a fixed number.
  EXPECT_GT(container->LeastFittedWidth(), container->fontMetrics().horizontalAdvance(QStringLiteral("検索")));
  EXPECT_EQ(container->width(), container->LeastFittedWidth());
  EXPECT_EQ(container->height(), 22);
  EXPECT_EQ(bar->width(), 46) << "the toolbar keeps its own layout";
  container->SetClientSize(400, 22);
  EXPECT_EQ(container->width(), 400) << "a wider toolbar widens it";
  // The caption's least width applies when the container is fitted on floating; a size set
  // explicitly is taken as given, even one button wide.
  container->SetClientSize(23, 220);
  EXPECT_EQ(container->width(), 23) << "a column the user sized it to stays as it is";
}

TEST_F(ContainerHost, FollowsTheControlsVisibilityAndPassesItsOwnOn) {
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  TToolBarContainer* container = Container();
  ASSERT_NE(container, nullptr);
  bar->hide();
  EXPECT_FALSE(container->isVisible());
  bar->show();
  EXPECT_TRUE(container->isVisible());
  // Closing hides the container but does not destroy it: the same object is shown again below and
  // brings the bar back with it.
  container->close();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(container->isVisible());
  container->show();
  EXPECT_FALSE(bar->isHidden());
  container->hide();
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(ContainerHost, GoesWhenItsControlDocksElsewhere) {
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  // Guarded, so that the test can see the container being deleted once the bar has moved away.
  QPointer<TToolBarContainer> container = Container();
  auto* site = new QWidget(&window);
  // The least a dock site needs here: a plain widget with docking switched on, which is no
  // container.
  struct Site : TDockControl {
    explicit Site(QWidget* widget) : TDockControl(widget) { DockSite = true; }
  } dockSite(site);
  ASSERT_TRUE(bar->ManualDock(&dockSite));
  // No event loop is running, so a deletion put off with deleteLater would otherwise still be
  // pending at the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(container.isNull());
  EXPECT_EQ(bar->parentWidget(), site);
  // Torn off again, it floats in a new container.
  ASSERT_TRUE(bar->ManualDock(nullptr));
  EXPECT_NE(Container(), nullptr);
}

TEST_F(ContainerHost, AResizeByTheWindowManagerWrapsAsItGoesAndSettlesOnceTheButtonIsUp) {
  ASSERT_TRUE(bar->ManualFloat(QRect(600, 300, 230, 22)));
  TToolBarContainer* container = Container();
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(container));
  // The button is down before the geometry changes, so the container can take the change for a
  // drag by the user and report that it is sizing.
  pointer.LeftButton = true;
  // The bottom border dragged down: the platform reports the new geometry.
  container->windowHandle()->setGeometry(QRect(600, 300, 230, 50));
  QCoreApplication::processEvents();
  ASSERT_TRUE(container->Sizing());
  EXPECT_EQ(bar->size(), QSize(115, 44));  // wrapped to the rows that fit the height
  container->windowHandle()->setGeometry(QRect(600, 300, 230, 72));
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->size(), QSize(92, 66));
  pointer.LeftButton = false;
  // Called directly, so the test does not wait for the release to be noticed. The window then
  // closes in around the wrapped bar, from 230 x 72 to 92 x 66.
  container->FinishSizing();
  EXPECT_FALSE(container->Sizing());
  EXPECT_EQ(container->geometry(), QRect(600, 300, 92, 66));
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 92, 66));

  // The left border next: by width, the right edge stays.
  pointer.LeftButton = true;
  // The left edge moves from 600 to 560 and the right stays at 692. The width of 132 holds 5
  // columns, so 2 rows and 115 x 44, and x settles at 692 - 115 = 577.
  container->windowHandle()->setGeometry(QRect(560, 300, 132, 66));
  QCoreApplication::processEvents();
  pointer.LeftButton = false;
  container->FinishSizing();
  EXPECT_EQ(container->geometry(), QRect(577, 300, 115, 44));
}

// Shown before the station's window (a floating toolbar read at start-up), the container waits
// for it: the window manager keeps a window above the one it belongs to only when that one was
// mapped first. A toolbar hidden meanwhile keeps it hidden.
TEST_F(ContainerHost, ShownBeforeTheStationItWaitsForTheStationsWindow) {
  std::unique_ptr<TStationForm> station(MakeForm<TStationForm>());
  // Both rounds use the same station, which is hidden again at the start of each so that the
  // container has something to wait for.
  for (const bool hiddenMeanwhile : {false, true}) {
    SCOPED_TRACE(hiddenMeanwhile ? "toolbar hidden meanwhile" : "toolbar shown");
    station->hide();
    auto* control = new ContainerTestBar(&window);
    ASSERT_TRUE(control->ManualFloat(QRect(600, 300, 230, 22)));
    QPointer<TToolBarContainer> container = dynamic_cast<TToolBarContainer*>(control->HostDockSite());
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->parentWidget(), station.get());
    EXPECT_FALSE(container->isVisible());
    EXPECT_TRUE(container->WaitsForStation());
    if (hiddenMeanwhile) control->hide();
    station->show();
    // The wait ends through events that follow the station's show, so the condition is polled
    // while the event loop runs.
    QTRY_VERIFY(!container->WaitsForStation());
    EXPECT_EQ(container->isVisible(), !hiddenMeanwhile);
    EXPECT_EQ(control->isHidden(), hiddenMeanwhile);
    // TearDown looks after the fixture's own bar only, so each round removes its container, and
    // the control inside it, by hand.
    delete container.data();
  }
}

}  // namespace
}  // namespace qm
