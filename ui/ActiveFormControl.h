// The control the edit commands work on.
#pragma once

class QWidget;

namespace qm {

// The focus widget of the active window; when it has none, the main form's, provided the
// main form is another window than the active one; else null. While a window's menu bar has the
// focus (menus walked with the keys), the window's control that had it before.
QWidget* GetActiveFormControl();

}  // namespace qm
