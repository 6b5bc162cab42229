// The main window bound to the program's debug session: the caption, the execution line and the
// end of a run follow a real script under the debugger.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ide/GlobalObjects.h"
#include "ide/mainform/DebuggerPlumbing.h"
#include "platform/gui/GuiCallQueueQt.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm {
namespace {

class MainFormDebugSession : public test::MainFormFixture {};

bool Logged(const test::TCallLog& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST_F(MainFormDebugSession, TheWindowFollowsARealSessionFromItsFirstStopToItsEnd) {
  TGuiCallQueueQt wakeUp;
  TMainForm& main = MakeMainForm();
  ASSERT_TRUE(PerlDebugger);
  TPerlDebugger& session = *PerlDebugger;
  auto* plumbing = new TDebuggerPlumbing(main, session);
  ASSERT_NE(main.Links().Debugger, nullptr);
  EXPECT_NE(main.Links().Debugger, &debugger);

  const std::string script =
      (std::filesystem::path(QM_IDE_TEST_DIR) / "../debug/fixtures/calls.pl").lexically_normal().string();
  session.SetPort(0);
  session.SetModuleFolder(std::filesystem::path(QM_SHARE_DIR) / "perl");
  session.Settings().ScriptPath = script;
  session.StepOver();
  EXPECT_EQ(main.Caption().toStdString(), "Quarnel Mill [起動中]");
  ASSERT_TRUE(test::RunLoopUntil([&] { return session.State() == TDebuggerState::dsBreak; }));
  EXPECT_EQ(main.Caption().toStdString(), "Quarnel Mill [停止]");
  EXPECT_TRUE(Logged(calls, "StartLineTracking"));
  EXPECT_TRUE(Logged(calls, "ShowExecutionLine " + script + " 2"));

  main.Links().Debugger->Terminate();
  ASSERT_TRUE(test::RunLoopUntil([&] { return session.State() == TDebuggerState::dsIdle; }));
  EXPECT_EQ(main.Caption().toStdString(), "Quarnel Mill");
  EXPECT_TRUE(Logged(calls, "ClearExecutionLine"));
  EXPECT_TRUE(Logged(calls, "EndLineTracking"));

  // Gone with its form, the binding leaves the session without listeners.
  main.Links().Debugger = nullptr;
  delete plumbing;
  EXPECT_FALSE(session.OnStateChange);
  EXPECT_FALSE(session.OnBreak);
}

}  // namespace
}  // namespace qm
