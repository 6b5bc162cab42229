// "Debug_Check": the syntax check of the active editor window's script.
#pragma once

namespace qm {

void RegisterCheckCommands();

}  // namespace qm
