// The edit, find, view and editor-page commands, and the syntax check of the active script.
#include "ide/commands/EditCommands.h"

#include "ide/commands/CheckCommands.h"
#include "ide/commands/EditLineCommands.h"
#include "ide/commands/FindCommands.h"
#include "ide/commands/PageCommands.h"
#include "ide/commands/ViewCommands.h"

namespace qm {

void RegisterEditCommands() {
  RegisterEditLineCommands();
  RegisterFindCommands();
  RegisterViewCommands();
  RegisterPageCommands();
  RegisterCheckCommands();
}

}  // namespace qm
