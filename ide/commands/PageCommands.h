// The editor-page commands on the active editor window's active page: close it, move it to a
// window of its own, make it the debug target, toggle its write protection, and the code it is
// saved in (a source page) or decoded in (an output page).
#pragma once

namespace qm {

void RegisterPageCommands();

}  // namespace qm
