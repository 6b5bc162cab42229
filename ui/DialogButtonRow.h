// The row of buttons at the foot of a dialog.
#pragma once

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace qm {

// The buttons right-aligned in a row, none pressed by Enter but the form's default.
QHBoxLayout* DialogButtonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace qm
