/*
 * Wraps a debug session around each test of the main window and waits for the session's states
 * while serving the event loop. The GUI call queue's Qt side is made before the window and freed
 * after it.
 */
#include "tests/ide/commands/DebugCommandsFixture.h"

#include <filesystem>

#include "ide/GlobalObjects.h"
#include "ide/commands/RunValues.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {

void DebugCommandWindow::SetUp() {
  wakeUp = std::make_unique<TGuiCallQueueQt>();
  EditCommandsWindow::SetUp();
  PerlDebugger->SetPort(0);
  PerlDebugger->SetModuleFolder(std::filesystem::path(QM_SHARE_DIR) / "perl");
}

void DebugCommandWindow::TearDown() {
  // A test that failed midway can leave perl running, so the session is brought to idle while the
  // window and its event handling still exist.
  if (PerlDebugger && PerlDebugger->State() != TDebuggerState::dsIdle) {
    PerlDebugger->Terminate();
    EXPECT_TRUE(WaitIdle());
  }
  EditCommandsWindow::TearDown();
  CloseRunOutputFile();
  RunBrowserBuffer.reset();
  wakeUp.reset();
}

std::string DebugCommandWindow::WriteScript(const std::string& name, const std::string& bytes) {
  const std::string path = EditCommandsFile(name);
  WriteWholeFile(path, bytes);
  return path;
}

namespace {

// A session starts a real perl under the sanitizers, beside other tests on a busy machine.
constexpr int kSessionWaitMs = 60000;

}  // namespace

bool DebugCommandWindow::WaitIdle() {
  return RunLoopUntil([] { return PerlDebugger->State() == TDebuggerState::dsIdle; }, kSessionWaitMs);
}

bool DebugCommandWindow::WaitRunEnded() {
  // Idle alone is not enough: the output file and the browser buffer must also be released before
  // a test reads the results.
  return RunLoopUntil(
      [] { return PerlDebugger->State() == TDebuggerState::dsIdle && !RunOutputStream && !RunBrowserBuffer; },
      kSessionWaitMs);
}

bool DebugCommandWindow::WaitBreak() {
  return RunLoopUntil([] { return PerlDebugger->State() == TDebuggerState::dsBreak; }, kSessionWaitMs);
}

}  // namespace qm::test
