// The find commands: search and replace through the main window's dialogs and finder, find the
// next and previous match, and jump to a line, the start or the end of the focused editor pane.
#pragma once

namespace qm {

void RegisterFindCommands();
// Whether the finder's pattern came from the find dialog's last search (a replace clears it, so
// the next "find again" takes the find dialog's text afresh).
bool FindPatternSet();

}  // namespace qm
