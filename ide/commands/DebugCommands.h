// The run, step, pause and end commands of the debug session, and the syntax check of the debug
// target.
#pragma once

namespace qm {

void RegisterDebugCommands();

}  // namespace qm
