// The real main window with the program's debug session, set to run the project's debugger
// module on any free port; the session is ended after each test.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/GuiCallQueueQt.h"
#include "tests/ide/commands/EditCommandsFixture.h"

namespace qm::test {

class DebugCommandWindow : public EditCommandsWindow {
protected:
  void SetUp() override;
  void TearDown() override;

  // A script file in the test folder, not opened.
  static std::string WriteScript(const std::string& name, const std::string& bytes);
  // Serves the event loop until the session is idle again; false when it never was.
  static bool WaitIdle();
  static bool WaitBreak();
  // Idle, with the run's output file closed and its response taken.
  static bool WaitRunEnded();

  std::unique_ptr<TGuiCallQueueQt> wakeUp;
};

}  // namespace qm::test
