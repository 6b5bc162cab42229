// Every group of command handlers, registered in one call.
#include "ide/commands/IDECommands.h"

#include "ide/commands/DebugCommands.h"
#include "ide/commands/EditCommands.h"
#include "ide/commands/FileCommands.h"
#include "ide/commands/OptionDialogCommands.h"
#include "ide/commands/ProjectCommands.h"
#include "ide/commands/RunSettingCommands.h"
#include "ide/commands/ToolCommands.h"

namespace qm {

// Hands over the groups one after another and returns no result, so a new group of commands needs
// its own call in this list, next to the include of its header.
void RegisterIDECommands() {
  RegisterFileCommands();
  RegisterEditCommands();
  RegisterDebugCommands();
  RegisterProjectCommands();
  RegisterRunSettingCommands();
  RegisterToolCommands();
  RegisterOptionDialogCommands();
}

}  // namespace qm
