// "Edit_Indent", "Edit_Unindent", "Edit_Comment" and "Edit_Uncomment" on the focused editor pane.
#pragma once

namespace qm {

void RegisterEditLineCommands();

}  // namespace qm
