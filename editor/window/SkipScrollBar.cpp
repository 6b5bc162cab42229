// A scroll bar whose skip buttons follow its enabled state.
#include "editor/window/SkipScrollBar.h"

#include <QEvent>

namespace qm {

TSkipScrollBar::TSkipScrollBar(QWidget* parent) : TWheelScrollBar(parent) {}

void TSkipScrollBar::changeEvent(QEvent* event) {
  TWheelScrollBar::changeEvent(event);
  if (event->type() != QEvent::EnabledChange) return;
  const bool enabled = isEnabled();
  if (downButton_) downButton_->setEnabled(enabled);
  if (upButton_) upButton_->setEnabled(enabled);
}

}  // namespace qm
