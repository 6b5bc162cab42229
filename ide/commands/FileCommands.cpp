// The "File_*" commands.
#include "ide/commands/FileCommands.h"

namespace qm {

void RegisterFileCommands() {}

}  // namespace qm
