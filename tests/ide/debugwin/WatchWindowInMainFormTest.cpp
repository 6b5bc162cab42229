/*
 * Runs the add command in a real main form and follows it to the debugger's watch list and the
 * rows of the watch window. Command table, dialog runner and tool window makers are shared by the
 * whole program, so the fixture saves or resets them around each test. The tool windows are
 * registered before the form is made, because the form gets its watch window from those makers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "debug/session/WatchList.h"
#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/commands/DebugCommands.h"
#include "ide/debugwin/WatchDialog.h"
#include "ide/debugwin/WatchWindow.h"
#include "ide/mainform/MainWindowCreation.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm {
namespace {

class WatchWindowInMainForm : public test::MainFormFixture {
protected:
  void SetUp() override {
    test::MainFormFixture::SetUp();
    // Copied before RegisterDebugCommands changes the table, so that TearDown can put every saved
    // entry back by name.
    kept_.assign(CommandProcsTable().begin(), CommandProcsTable().end());
    RegisterDebugCommands();
  }
  void TearDown() override {
    for (const TCommandProcs& procs : kept_) SetCommandProcs(procs.Name, procs.Execute, procs.Update);
    TWatchWindow::RunDialog() = [](TWatchDialog& dialog) { return dialog.ShowModal() == TModalResult::mrOk; };
    for (TToolWindowKind kind : kToolWindowCreationOrder) SetToolWindowMaker(kind, {});
    test::MainFormFixture::TearDown();
  }

private:
  std::vector<TCommandProcs> kept_;
};

TEST_F(WatchWindowInMainForm, TheAddWatchCommandRunsTheWatchWindowsAddOnTheDebuggersWatches) {
  RegisterBuiltToolWindows();
  TMainForm& main = MakeMainForm();
  auto* window = dynamic_cast<TWatchWindow*>(main.ToolWindow(TToolWindowKind::Watches));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PerlDebugger);
  EXPECT_EQ(window->Watches(), &PerlDebugger->Watches());
  EXPECT_FALSE(PerlDebugger->Watches().AutoEvaluate()) << "made hidden";
  // Answers in place of the user: fills in the expression and returns true, as OK would, so that
  // no modal loop starts.
  TWatchWindow::RunDialog() = [](TWatchDialog& dialog) {
    dialog.SetValues({u"$日本語"});
    return true;
  };
  CommandProcsOf("Debug_AddWatch").Execute(nullptr);
  ASSERT_EQ(PerlDebugger->Watches().Count(), 1);
  EXPECT_EQ(PerlDebugger->Watches().Items(0).Expression(), u"$日本語");
  EXPECT_EQ(window->Rows().size(), 1u);
}

}  // namespace
}  // namespace qm
