// The number fields of the option pages, made and read in one place.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/CxNumEdit.h"

namespace qm {

using TOptNumberEdit = TCxNumEdit;

// A spin edit with its buttons at the right, for numbers from min to max.
inline TOptNumberEdit* NewNumberEdit(QWidget* parent, const char* name, int32_t min, int32_t max) {
  auto* edit = new TOptNumberEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->NumEdit()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Edit"));
  edit->SetStyle(TCxEditBtnStyle::csRight);
  edit->SetMin(min);
  edit->SetMax(max);
  return edit;
}

inline int32_t NumberOf(TOptNumberEdit& edit) { return edit.Number(); }
inline void SetNumber(TOptNumberEdit& edit, int32_t value) { edit.SetNumber(value); }
inline void OnNumberChanged(TOptNumberEdit* edit, QObject* /*context*/, std::function<void()> changed) {
  edit->OnChange = std::move(changed);
}

}  // namespace qm
