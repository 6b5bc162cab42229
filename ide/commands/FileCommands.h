// The handlers of the "File_*" commands.
#pragma once

namespace qm {

void RegisterFileCommands();

}  // namespace qm
