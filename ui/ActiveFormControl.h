// The control the edit commands work on.
#pragma once

class QWidget;

namespace qm {

// The focus widget of the active window; when it has none, the main form's, provided the
// main form is another window than the active one; else null.
QWidget* GetActiveFormControl();

}  // namespace qm
