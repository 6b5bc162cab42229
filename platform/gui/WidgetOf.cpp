// Whether an event's object is a widget, asked without the sanitizer's type check.
#include "platform/gui/WidgetOf.h"

#include <QWidget>

namespace qm {

#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
QWidget* WidgetOf(QObject* object) {
  return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

}  // namespace qm
