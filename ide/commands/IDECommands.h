// The handlers of the IDE's standard commands, given to the command table before the main
// window makes its actions.
#pragma once

namespace qm {

void RegisterIDECommands();

}  // namespace qm
