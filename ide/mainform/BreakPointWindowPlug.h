// The main window's breakpoint window: over the debugger's breakpoints and the open pages, and
// the source pages' debugger site.
#pragma once

namespace qm {

class TBaseToolWindow;
class TComponent;

// Null without a debugger: the main window then makes a plain tool window.
TBaseToolWindow* MakeBreakPointWindow(TComponent* owner);

}  // namespace qm
