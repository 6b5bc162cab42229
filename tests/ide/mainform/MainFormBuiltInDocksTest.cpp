// The tool windows' built-in places on a first start: docked along the top, the left and the
// bottom, leaving the pages most of the window; any stored layout keeps them out, and the
// arrangement a first start made comes back at the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QMdiArea>

#include "ide/mainform/ToolWindowKinds.h"
#include "ide/options/RegistryKeys.h"
#include "ide/windows/WinBarWindow.h"
#include "platform/os/Registry.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "ui/BaseToolWindow.h"
#include "ui/CoolDockBar.h"
#include "ui/CoolDockManager.h"
#include "ui/WindowBar.h"

namespace qm {
namespace {

// Starts the main form on the registry contents that a test has prepared. A test that starts more
// than once deletes the form in between, so that each start reads the registry anew. Bar numbers
// are 0 for the top, 1 for the bottom, 2 for the left and 3 for the right.
class MainFormBuiltInDocks : public test::MainFormFixture {
protected:
  void SetUp() override {
    test::MainFormFixture::SetUp();
    // The real window bar: the top bar is one row of its buttons high.
    SetToolWindowMaker(TToolWindowKind::WindowBar, [](TComponent* owner) -> TBaseToolWindow* {
      return new TWinBarWindow(owner);
    });
  }
  void TearDown() override {
    // The maker is registered outside this object, so an empty one is put in its place before the
    // base fixture is torn down.
    SetToolWindowMaker(TToolWindowKind::WindowBar, {});
    test::MainFormFixture::TearDown();
  }

  TMainForm& Start(QSize size) {
    TMainForm& main = MakeMainForm();
    // A stored normal placement: the window shows at this size, not maximised.
    main.setWindowState(Qt::WindowNoState);
    main.resize(size);
    ShowMainForm(main);
    return main;
  }

  // The windows docked in a bar, in the tree's order.
  static std::vector<TBaseToolWindow*> DockedIn(TMainForm& main, int bar) {
    // A docked control that is not a tool window goes into the list as a null pointer, so it makes
    // a comparison with the expected windows fail and is not passed over.
    std::vector<TBaseToolWindow*> windows;
    for (TDockControl* control : main.CoolDockBar(bar)->Manager().Tree().Controls())
      windows.push_back(dynamic_cast<TBaseToolWindow*>(control));
    return windows;
  }
};

TEST_F(MainFormBuiltInDocks, AFreshRegistryDocksEveryWindowInItsBarAndLeavesThePagesMostOfTheWindow) {
  // At a width of 1280 the left bar may be 200 to 250 wide. At 640 a quarter of the window is 160,
  // which is both the lower and the upper bound, so the bar must be exactly that wide.
  for (const QSize size : {QSize(1280, 860), QSize(640, 480)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    // Wiped in each pass, so that the second size is a first start as well and does not find a
    // layout from the first.
    TRegistry().DeleteKey(std::string("\\") + kProgramRegistryRoot);
    TMainForm& main = Start(size);
    const auto window = [&main](TToolWindowKind kind) { return main.ToolWindow(kind); };
    const struct {
      TToolWindowKind kind;
      int bar;
    } places[] = {{TToolWindowKind::WindowBar, 0},   {TToolWindowKind::CodeExplorer, 2}, {TToolWindowKind::Project, 2},
                  {TToolWindowKind::Messages, 1},    {TToolWindowKind::Watches, 1},      {TToolWindowKind::Breakpoints, 1},
                  {TToolWindowKind::CGIQueue, 1}};
    for (const auto& place : places) {
      EXPECT_TRUE(window(place.kind)->isVisible()) << ToolWindowName(place.kind);
      EXPECT_EQ(window(place.kind)->HostDockSite(), main.CoolDockBar(place.bar)) << ToolWindowName(place.kind);
    }
    // The window bar along the top, one row of buttons high.
    TCoolDockBar& top = *main.CoolDockBar(0);
    auto* winBar = dynamic_cast<TWinBarWindow*>(window(TToolWindowKind::WindowBar));
    ASSERT_NE(winBar, nullptr);
    EXPECT_EQ(DockedIn(main, 0), (std::vector<TBaseToolWindow*>{winBar}));
    EXPECT_EQ(top.Thickness(), winBar->MDIWindowBar1().TabHeight() + 4 + top.SplitBarWidth());

    // The explorer over the project on the left, each half of the bar's height.
    TCoolDockBar& left = *main.CoolDockBar(2);
    TBaseToolWindow* explorer = window(TToolWindowKind::CodeExplorer);
    TBaseToolWindow* project = window(TToolWindowKind::Project);
    EXPECT_EQ(DockedIn(main, 2), (std::vector<TBaseToolWindow*>{explorer, project}));
    EXPECT_EQ(left.Manager().Tree().Root()->Orientation, TDockOrientation::Stacked);
    EXPECT_LT(explorer->geometry().bottom(), project->geometry().top());
    // One pixel of difference is allowed, as an odd height cannot be halved evenly.
    EXPECT_NEAR(explorer->height(), project->height(), 1);
    EXPECT_LE(left.Thickness(), 250);
    EXPECT_LE(left.Thickness(), size.width() / 4);
    EXPECT_GE(left.Thickness(), std::min(200, size.width() / 4));

    // The lists side by side along the bottom, the messages twice as wide as each other one.
    TCoolDockBar& bottom = *main.CoolDockBar(1);
    const std::vector<TBaseToolWindow*> lists{window(TToolWindowKind::Messages), window(TToolWindowKind::Watches),
                                              window(TToolWindowKind::Breakpoints),
                                              window(TToolWindowKind::CGIQueue)};
    EXPECT_EQ(DockedIn(main, 1), lists);
    EXPECT_EQ(bottom.Manager().Tree().Root()->Orientation, TDockOrientation::SideBySide);
    for (size_t i = 1; i < lists.size(); ++i) {
      EXPECT_LT(lists[i - 1]->geometry().right(), lists[i]->geometry().left());
      EXPECT_EQ(lists[i]->geometry().top(), lists[0]->geometry().top());
    }
    // Each frame is its window and a caption down its left side.
    const int frame = lists[1]->width() + bottom.CaptionHeight();
    // The messages' frame covers the room of two other frames and the split bar that would lie
    // between them. With frames of 100 and a split bar of 4 that would be 204. The 2 pixels allow
    // for rounding.
    EXPECT_NEAR(lists[0]->width() + bottom.CaptionHeight(), 2 * frame + bottom.SplitBarWidth(), 2);
    EXPECT_NEAR(lists[2]->width(), lists[1]->width(), 1);
    EXPECT_NEAR(lists[3]->width(), lists[1]->width(), 2);
    EXPECT_GT(bottom.Thickness(), 100);
    // At a height of 860 this allows up to 215, at 480 only up to 120, while the check above asks
    // for more than 100 in both.
    EXPECT_LE(bottom.Thickness(), size.height() / 4);

    // The pages keep most of the window.
    const QRect pages = main.MDIArea()->geometry();
    EXPECT_GE(pages.width(), size.width() / 2);
    EXPECT_GE(pages.height(), size.height() / 3);
    // QRect's right() is the last column inside the rectangle, so one more is the first column
    // beside the bar: the pages begin there without a gap.
    EXPECT_EQ(pages.left(), left.geometry().right() + 1);
    // The form is deleted within the loop, so the next pass builds its own.
    delete form.data();
  }
}

TEST_F(MainFormBuiltInDocks, AnyStoredLayoutEvenAnEmptyOneLeavesTheWindowsWhereTheyWere) {
  // A row either stores zero-length layouts for the bars it names or writes bytes that form no
  // layout for a single bar. What decides is that a value is there, not what it holds.
  struct TRow {
    const char* what;
    std::vector<std::string> emptyBars;
    std::string damagedBar;
  };
  const TRow rows[] = {
      {"every bar emptied", {"CoolDockBar1", "CoolDockBar2", "CoolDockBar3", "CoolDockBar4"}, ""},
      {"one bar emptied", {"CoolDockBar2"}, ""},
      {"one bar's layout damaged", {}, "CoolDockBar3"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    TRegistry registry;
    registry.DeleteKey(std::string("\\") + kProgramRegistryRoot);
    ASSERT_TRUE(registry.OpenKey(std::string(kProgramRegistryRoot) + "\\Window", true));
    // The stored names count from 1 to 4, while the form's bars are numbered from 0 to 3.
    for (const std::string& bar : row.emptyBars) registry.WriteBinaryData(bar, "", 0);
    if (!row.damagedBar.empty()) registry.WriteBinaryData(row.damagedBar, "QM", 2);
    TMainForm& main = Start(QSize(900, 700));
    for (const TToolWindowKind kind : kToolWindowCreationOrder) {
      EXPECT_TRUE(main.ToolWindow(kind)->isVisible()) << ToolWindowName(kind);
      // A single stored bar is enough to keep all the windows floating, including those whose
      // place would be in another bar.
      EXPECT_TRUE(main.ToolWindow(kind)->Floating()) << ToolWindowName(kind);
    }
    // With nothing docked, each bar shrinks to no thickness at all.
    for (int bar = 0; bar < 4; ++bar) EXPECT_EQ(main.CoolDockBar(bar)->Thickness(), 0) << bar;
    delete form.data();
  }
}

TEST_F(MainFormBuiltInDocks, AWindowThatMayNotDockFloatsAndTheOthersShareItsBarWithoutIt) {
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string(kProgramRegistryRoot) + "\\Window", true));
    // This value lies under the same key as the bars' layouts but is not one of them, so the start
    // still counts as a first one and the other windows are docked.
    registry.WriteBool("MessageWindow.Dock", false);
  }
  TMainForm& main = Start(QSize(1000, 760));
  EXPECT_TRUE(main.ToolWindow(TToolWindowKind::Messages)->Floating());
  EXPECT_TRUE(main.ToolWindow(TToolWindowKind::Messages)->isVisible());
  const std::vector<TBaseToolWindow*> lists{main.ToolWindow(TToolWindowKind::Watches),
                                            main.ToolWindow(TToolWindowKind::Breakpoints),
                                            main.ToolWindow(TToolWindowKind::CGIQueue)};
  // The remaining three keep their order and divide the bar evenly; the messages' double share is
  // not left as a gap.
  EXPECT_EQ(DockedIn(main, 1), lists);
  EXPECT_NEAR(lists[0]->width(), lists[1]->width(), 1);
  EXPECT_NEAR(lists[2]->width(), lists[1]->width(), 2);
}

TEST_F(MainFormBuiltInDocks, TheFirstStartsArrangementAsTheUserLeftItComesBackAtTheNextStart) {
  // The bar is remembered by its object name, as the bars of the first form are gone when the
  // second one is compared.
  struct TPlace {
    QString bar;
    QRect rect;
  };
  std::vector<TPlace> places;
  int bottomThickness = 0;
  {
    TMainForm& main = Start(QSize(1000, 760));
    // The user moves the explorer to the right and lowers the bottom bar.
    ASSERT_TRUE(main.ToolWindow(TToolWindowKind::CodeExplorer)->ManualDock(main.CoolDockBar(3)));
    main.CoolDockBar(1)->SetThickness(120);
    // The thickness is read back and not taken as 120, so the test holds even if the bar adjusts
    // the value it is given.
    bottomThickness = main.CoolDockBar(1)->Thickness();
    for (const TToolWindowKind kind : kToolWindowCreationOrder)
      places.push_back({main.ToolWindow(kind)->parentWidget()->objectName(), main.ToolWindow(kind)->geometry()});
    // The form goes through its closing query before it is deleted; a bare delete would skip that
    // step of a normal exit.
    ASSERT_TRUE(main.CloseQuery());
    delete form.data();
  }
  TMainForm& main = Start(QSize(1000, 760));
  // Both loops follow kToolWindowCreationOrder, so place i belongs to the window of kind i.
  for (size_t i = 0; i < kToolWindowCreationOrder.size(); ++i) {
    const TBaseToolWindow* window = main.ToolWindow(kToolWindowCreationOrder[i]);
    SCOPED_TRACE(ToolWindowName(kToolWindowCreationOrder[i]));
    ASSERT_TRUE(window->Docked());
    EXPECT_EQ(window->parentWidget()->objectName(), places[i].bar);
    EXPECT_EQ(window->geometry(), places[i].rect);
    EXPECT_TRUE(window->isVisible());
  }
  // Compares with the new form's own bar, which shows that the user's move won over the built-in
  // place on the left.
  EXPECT_EQ(main.ToolWindow(TToolWindowKind::CodeExplorer)->HostDockSite(), main.CoolDockBar(3));
  EXPECT_EQ(main.CoolDockBar(1)->Thickness(), bottomThickness);
}

}  // namespace
}  // namespace qm
