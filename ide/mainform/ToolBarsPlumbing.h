// The main window's toolbars behind its toolbar link.
#pragma once

namespace qm {

class TMainForm;

// Plugs the toolbars into the window's links, once; they live as long as the window.
void PlugToolBars(TMainForm& form);

}  // namespace qm
