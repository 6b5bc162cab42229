// What the two query dialogs share: a captioned drop-down box and the OK, cancel and help
// buttons, none of which checks the input.
#pragma once

class QComboBox;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace qm {

class TModalChildForm;

namespace dialogs {

// An editable drop-down box in a group box whose caption is its label.
QComboBox* GroupedDropDown(QWidget* parent, QGroupBox*& group, const char* groupName, const char* boxName);
// Makes Button1 OK, Button2 cancel and Button3 help, wires them and appends them to layout.
void AddQueryButtons(TModalChildForm& form, QVBoxLayout& layout, QPushButton*& ok, QPushButton*& cancel,
                     QPushButton*& help);

}  // namespace dialogs
}  // namespace qm
