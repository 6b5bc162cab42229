// The Tools menu's option dialogs: the environment and the editor options.
#pragma once

namespace qm {

// "Tool_Enviroment" and "Tool_Editor".
void RegisterOptionDialogCommands();

}  // namespace qm
