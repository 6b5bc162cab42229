// Quarnel Mill, the IDE for Perl scripts.
#include "ide/commands/DebugRunLink.h"
#include "ide/commands/IDECommands.h"
#include "ide/mainform/MainWindowCreation.h"
#include "ide/ProgramMain.h"
#include "ide/StartUp.h"

namespace {

// The main window with the runs' end plugged in before anything can start a request.
std::unique_ptr<QWidget> CreateIDEMainWindow() {
  std::unique_ptr<QWidget> window = qm::CreateMainWindow();
  qm::PlugDebugRunLink();
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  qm::RegisterIDECommands();
  return qm::RunProgram(argc, argv, {CreateIDEMainWindow, qm::SetupProgramPath()});
}
