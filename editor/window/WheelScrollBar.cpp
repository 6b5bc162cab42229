// A scroll bar that stands in for a system one.
#include "editor/window/WheelScrollBar.h"

namespace qm {

TWheelScrollBar::TWheelScrollBar(QWidget* parent) : TNeoScrollBar(parent) {}

void TWheelScrollBar::SetIntelliMouseMode(bool on) {
  if (on == intelliMouseMode_) return;
  intelliMouseMode_ = on;
  ApplyScrollInfo();
}

void TWheelScrollBar::setVisible(bool visible) {
  if (visible && intelliMouseMode_ && parentWidget() == nullptr)
    throw EInvalidOperation::Fmt(kNoParentWindowError, objectName().toStdString());
  TNeoScrollBar::setVisible(visible);
}

}  // namespace qm
