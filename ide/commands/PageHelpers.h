// What the commands share over the main window's MDI children and the editor pages in them:
// the active child and editor window, whether any page is changed, saving every page, opening
// one file, and closing every child.
#pragma once

#include <string>

#include "foundation/CharCode.h"

class QWidget;

namespace qm {

class TBaseEditorFrame;
class TEditorWindow;

// The MDI child the user works in, also while another program is active; null without one or
// without a main window.
QWidget* ActiveMDIChild();
// The active child when it is an editor window, else null.
TEditorWindow* ActiveEditorWindow();

// Some page of some editor window is changed.
bool AnyPageModified();
// Saves the changed pages of every editor window, the last window first; the first page that
// cannot be saved (or whose name the user did not give) stops it with false.
bool SaveAllPages();
// An HTML file goes to a new browser window while there is one to go to; any other file, and an
// HTML file while there is none, opens as a page in code (unknown: detected) and comes to the
// front. The page, or null when none shows the file (the user was told why).
TBaseEditorFrame* OpenOneFile(const std::string& fileName, TCharCode code = TCharCode::ccUnknown);
// Closes the MDI children, the last first, with the main window's closing-all flag set; the
// first child that stays open stops it. True when every child closed.
bool CloseAllMDIChildren();

}  // namespace qm
