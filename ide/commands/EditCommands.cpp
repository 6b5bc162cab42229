// The edit, find, view and editor-page commands.
#include "ide/commands/EditCommands.h"

namespace qm {

void RegisterEditCommands() {}

}  // namespace qm
