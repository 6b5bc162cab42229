// The handlers of the edit, find, view and editor-page commands and of the syntax check.
#pragma once

namespace qm {

void RegisterEditCommands();

}  // namespace qm
