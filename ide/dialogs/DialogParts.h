// Small pieces the dialogs here share: named controls and their texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

class QComboBox;
class QWidget;

namespace qm::dialogs {

inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// An editable drop-down box whose list is replaced by lines; the text typed stays.
void SetDropDownLines(QComboBox& box, const std::vector<std::string>& lines);
// The drop-down box's text as UTF-8.
std::string TextOf(const QComboBox& box);
// Runs a button's work; a failure is told the user instead of leaving the slot.
void Guarded(const std::function<void()>& work);

}  // namespace qm::dialogs
