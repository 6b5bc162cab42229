// The view commands show and hide the tool windows; the commands without their windows stay off.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "ui/BaseToolWindow.h"

namespace qm::test {
namespace {

using ViewCommands = EditCommandsWindow;

// Runs the view commands by name and compares the tool window's own shown state with the command's
// check mark and with what is visible on the screen. The table pairs a command with its tool
// window, and the two tests that walk it fetch the window from the main form by its kind. Start-up
// may leave a window shown or hidden, so a test either brings it to a known state first or
// remembers the state it found.
struct TViewRow {
  const char* command;
  TToolWindowKind kind;
};

constexpr TViewRow kViewRows[] = {
    {"View_CodeExplore", TToolWindowKind::CodeExplorer}, {"View_Message", TToolWindowKind::Messages},
    {"View_BreakPoint", TToolWindowKind::Breakpoints},   {"View_Watch", TToolWindowKind::Watches},
    {"View_Project", TToolWindowKind::Project},          {"View_CGITask", TToolWindowKind::CGIQueue},
    {"View_WinBar", TToolWindowKind::WindowBar},
};

TEST_F(ViewCommands, EachToggleShowsAndHidesItsToolWindowAndIsCheckedWhileItShows) {
  for (const TViewRow& row : kViewRows) {
    SCOPED_TRACE(row.command);
    TBaseToolWindow* window = Form().ToolWindow(row.kind);
    ASSERT_TRUE(window);
    // A window that start-up left shown is toggled once, so the steps below begin with a hidden
    // one.
    if (window->Shown()) {
      ASSERT_TRUE(Run(row.command));
    }
    EXPECT_FALSE(window->Shown());
    EXPECT_FALSE(Checked(row.command));
    ASSERT_TRUE(Run(row.command));
    EXPECT_TRUE(window->Shown());
    EXPECT_TRUE(Checked(row.command));
    ASSERT_TRUE(Run(row.command));
    EXPECT_FALSE(window->Shown());
  }
}

// What the user sees: the window and, in the MDI view, its MDI window on the screen.
bool OnScreen(const TBaseToolWindow& window) {
  // A window outside the MDI view has no host, and its own visibility decides.
  const QMdiSubWindow* host = window.MDIWindow();
  return window.isVisible() && (!host || host->isVisible());
}

TEST_F(ViewCommands, TheFirstToggleAfterStartShowsAHiddenWindowAndHidesAShownOne) {
  // The main window shows with the windows as start-up left them.
  Form().show();
  for (const TViewRow& row : kViewRows) {
    SCOPED_TRACE(row.command);
    TBaseToolWindow* window = Form().ToolWindow(row.kind);
    ASSERT_TRUE(window);
    // isVisible is false while a parent is hidden, so this reading means something only after the
    // form is shown.
    const bool before = OnScreen(*window);
    EXPECT_EQ(window->Shown(), before);
    EXPECT_EQ(Checked(row.command), before);
    ASSERT_TRUE(Run(row.command));
    // If the shown state disagreed with the screen, the first toggle would change nothing the user
    // can see, and this would fail.
    EXPECT_NE(OnScreen(*window), before);
    ASSERT_TRUE(Run(row.command));
    EXPECT_EQ(OnScreen(*window), before);
  }
}

TEST_F(ViewCommands, AToolWindowInTheMDIViewTogglesWithItsMDIWindow) {
  TBaseToolWindow* window = Form().ToolWindow(TToolWindowKind::Messages);
  ASSERT_TRUE(window);
  window->MakeMDIChild();
  ASSERT_TRUE(window->MDIWindow());
  // As above, the window is hidden first, so that the next run must show it together with its MDI
  // window.
  if (window->Shown()) {
    ASSERT_TRUE(Run("View_Message"));
  }
  ASSERT_TRUE(Run("View_Message"));
  EXPECT_TRUE(window->Shown());
  EXPECT_TRUE(window->MDIWindow()->isVisible());
  ASSERT_TRUE(Run("View_Message"));
  EXPECT_FALSE(window->Shown());
}

TEST_F(ViewCommands, CommandsWhoseWindowsAreMissingStayDisabled) {
  for (const char* command : {"View_RunInfo", "Project_AddFile", "Project_DeleteFile", "Project_Check"})
    EXPECT_FALSE(Enabled(command)) << command;
}

}  // namespace
}  // namespace qm::test
