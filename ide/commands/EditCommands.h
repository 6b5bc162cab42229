// The handlers of the edit, find, view and editor-page commands.
#pragma once

namespace qm {

void RegisterEditCommands();

}  // namespace qm
