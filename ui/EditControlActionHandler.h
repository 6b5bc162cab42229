// The edit commands' handler for Qt's plain edit controls: single-line and multi-line edits
// and editable combo boxes. Register it before the editor's, so that the editor is asked first.
#pragma once

#include "ui/MeActionHandlers.h"

namespace qm {

// Serves QLineEdit, QPlainTextEdit, QTextEdit and QComboBox; a combo box without an edit
// (not editable) disables the command. Copy, cut and delete need a selection, paste text on
// the clipboard, select all some text, undo something to undo; redo is left as it is.
bool EditControlActionHandler(TMeAction& action, QObject* target, TMeHandlerMode mode, TMeEditCode code);

}  // namespace qm
