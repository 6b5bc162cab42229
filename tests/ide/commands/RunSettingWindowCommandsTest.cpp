// The commands of the CGI parameters, environment variables and cookies open one run-settings
// window in the main window's work area on their tab; its tabs share the split, its place is
// kept, and a run takes what is typed in it but not yet written.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>
#include <utility>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/commands/RunPreparation.h"
#include "ide/mainform/MainForm.h"
#include "ide/options/WindowOption.h"
#include "ide/runset/CGIParamFrame.h"
#include "ide/runset/CookieFrame.h"
#include "ide/runset/EnvFrame.h"
#include "ide/runset/InOptWindow.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "ui/CustomPropEdit.h"
#include "ui/FakeTab.h"

namespace qm::test {
namespace {

// The tests open the run-settings window by command and then work on its frames directly. The
// global InOptWindow points to the one window and is null while there is none; Host gives the MDI
// sub window around it, which carries its place in the work area. The split position lives in a
// global that outlasts the window, so TearDown sets it back to 100, or the 150 of one test would
// reach the next.
class RunSettingWindowCommands : public EditCommandsWindow {
protected:
  void TearDown() override {
    EditCommandsWindow::TearDown();
    InOptWindowSeparater = 100;
  }
  // Null both when no window exists and when its parent is not an MDI sub window, so one check for
  // null covers both.
  QMdiSubWindow* Host() const { return InOptWindow ? qobject_cast<QMdiSubWindow*>(InOptWindow->parentWidget()) : nullptr; }
};

TEST_F(RunSettingWindowCommands, EachCommandShowsItsTabInTheOneWindow) {
  ASSERT_EQ(InOptWindow, nullptr);
  ASSERT_TRUE(Run("Option_EnvVar"));
  ASSERT_NE(InOptWindow, nullptr);
  // Kept to prove that the later commands reuse this window and do not make a second one.
  TInOptWindow* const window = InOptWindow;
  ASSERT_NE(Host(), nullptr);
  EXPECT_EQ(Host()->mdiArea(), Form().MDIArea());
  EXPECT_EQ(window->windowTitle().toStdString(), "実行設定");
  EXPECT_EQ(window->FakeTab1().Tabs(), (std::vector<std::string>{"CGIパラメータ", "環境変数", "Cookie"}));
  // The first command repeats the tab already shown, the second moves to a later tab and the third
  // goes back to the first.
  const std::pair<const char*, int> commands[] = {{"Option_EnvVar", 1}, {"Option_Cookie", 2}, {"Option_CGIParam", 0}};
  for (const auto& [command, tab] : commands) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(InOptWindow, window);
    EXPECT_EQ(window->FakeTab1().TabIndex(), tab);
    EXPECT_EQ(window->ShownFrame(), &window->Frame(tab));
    // isVisible is true only if the parents are shown too, so this also needs the main window to
    // be on screen.
    for (int other = 0; other < 3; ++other) EXPECT_EQ(window->Frame(other).isVisible(), other == tab) << other;
  }
}

TEST_F(RunSettingWindowCommands, TheSplitMovedOnTheCookieTabMovesOnTheOtherTwo) {
  ASSERT_TRUE(Run("Option_Cookie"));
  ASSERT_NE(InOptWindow, nullptr);
  // Moved on the list itself. The other two frames must follow at once, though their tabs are not
  // in front.
  InOptWindow->CookieFrame().PropList().SetSpliter(150);
  EXPECT_EQ(InOptWindow->ParamFrame().Spliter(), 150);
  EXPECT_EQ(InOptWindow->EnvFrame().Spliter(), 150);
  EXPECT_EQ(InOptWindowSeparater, 150);
  // Bringing another tab to the front must not put an older split back.
  ASSERT_TRUE(Run("Option_CGIParam"));
  EXPECT_EQ(InOptWindow->ParamFrame().Spliter(), 150);
}

TEST_F(RunSettingWindowCommands, ARunTakesTheValueStillBeingTyped) {
  EnvVariables->Add("HTTP_USER_AGENT", "old");
  // With this set, the run's environment is expected to hold just the one variable of the list.
  RunOption->SetInitEnv(true);
  ASSERT_TRUE(Run("Option_EnvVar"));
  ASSERT_NE(InOptWindow, nullptr);
  // The text goes into the row's editor only; nothing leaves the row or confirms it, so the list
  // still has "old" to replace.
  InOptWindow->EnvFrame().PropList().PropEdit()->SetText("typed agent");
  // Has to write the pending edit back before it builds the settings, otherwise "old" would reach
  // the debugger.
  ApplyRunOptions();
  EXPECT_EQ(EnvVariables->Values(0), "typed agent");
  const auto& environment = PerlDebugger->Settings().Environment;
  ASSERT_EQ(environment.size(), 1u);
  EXPECT_EQ(environment.front().second, "typed agent");
}

TEST_F(RunSettingWindowCommands, ClosingKeepsThePlaceWhichTheNextWindowTakesWhenWindowsAreRestored) {
  ASSERT_TRUE(Run("Option_CGIParam"));
  ASSERT_NE(Host(), nullptr);
  EXPECT_TRUE(ChildWindowOption->InOptWindow.Exists());
  Host()->setGeometry(12, 16, 380, 260);
  InOptWindow->close();
  // The closed window is deleted through a posted event, and no event loop runs here to deliver
  // it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InOptWindow, nullptr);
  EXPECT_FALSE(ChildWindowOption->InOptWindow.Exists());
  EXPECT_EQ(Form().MDIArea()->subWindowList().size(), 0);
  EXPECT_EQ(ChildWindowOption->InOptWindowLeft, 12);
  EXPECT_EQ(ChildWindowOption->InOptWindowTop, 16);
  EXPECT_EQ(ChildWindowOption->InOptWindowWidth, 380);
  EXPECT_EQ(ChildWindowOption->InOptWindowHeight, 260);
  // Set before Create, because the new window takes the kept place only when windows are restored.
  EnvironmentOption->RestoreWindow = true;
  ChildWindowOption->InOptWindow.Create();
  ASSERT_NE(Host(), nullptr);
  EXPECT_EQ(Host()->geometry(), QRect(12, 16, 380, 260));
}

}  // namespace
}  // namespace qm::test
