// The handlers of the "Project_*" commands of the main window: adding files to the project,
// taking the selected one out, and checking its syntax.
#pragma once

namespace qm {

void RegisterProjectCommands();

}  // namespace qm
