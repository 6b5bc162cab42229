// The edit commands' handler for the editor: a focused editor pane hands them to its window's
// active view. Register it after the plain edit controls' handler, so that it is asked first.
#pragma once

#include "ui/MeActionHandlers.h"

namespace qm {

// Serves TMOXPane. Copy, cut and delete need a selection, paste text on the clipboard, redo
// and undo something to redo or undo, select all a document that is not empty.
bool EditorActionHandler(TMeAction& action, QObject* target, TMeHandlerMode mode, TMeEditCode code);

}  // namespace qm
