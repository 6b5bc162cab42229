// The number fields of the option pages, made and read in one place.
#pragma once

#include <cstdint>
#include <functional>

#include <QSpinBox>

namespace qm {

using TOptNumberEdit = QSpinBox;

inline TOptNumberEdit* NewNumberEdit(QWidget* parent, const char* name, int32_t min, int32_t max) {
  auto* edit = new TOptNumberEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setRange(min, max);
  return edit;
}

inline int32_t NumberOf(const TOptNumberEdit& edit) { return edit.value(); }
inline void SetNumber(TOptNumberEdit& edit, int32_t value) { edit.setValue(value); }
inline void OnNumberChanged(TOptNumberEdit* edit, QObject* context, std::function<void()> changed) {
  QObject::connect(edit, &QSpinBox::valueChanged, context, [changed = std::move(changed)](int) { changed(); });
}

}  // namespace qm
