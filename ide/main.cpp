// Quarnel Mill, the IDE for Perl scripts.
#include "ide/commands/IDECommands.h"
#include "ide/mainform/MainWindowCreation.h"
#include "ide/ProgramMain.h"
#include "ide/StartUp.h"

int main(int argc, char** argv) {
  qm::RegisterIDECommands();
  return qm::RunProgram(argc, argv, {qm::CreateMainWindow, qm::SetupProgramPath()});
}
