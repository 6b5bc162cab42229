// Small pieces the forms here share as they build their controls: texts and object names.
#pragma once

#include <string>

#include <QString>

namespace qm::forms {

// The sources hold their captions in UTF-8.
inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Gives a control the object name it is found by.
template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

}  // namespace qm::forms
