// The wheel of the number edit.
#include "ui/NumFilterEdit.h"

#include <QWheelEvent>

#include "ui/ListGuard.h"

namespace qm {

TNumFilterEdit::TNumFilterEdit(QWidget* parent) : TFilterEdit(parent) {}

void TNumFilterEdit::StepDown() {}
void TNumFilterEdit::StepUp() {}
void TNumFilterEdit::PageDown() {}
void TNumFilterEdit::PageUp() {}

void TNumFilterEdit::wheelEvent(QWheelEvent* event) {
  // Some desktops turn Shift+wheel into a horizontal turn; either axis counts.
  const QPoint delta = event->angleDelta();
  wheelRest_ += delta.y() != 0 ? delta.y() : delta.x();
  const bool page = event->modifiers().testFlag(Qt::ShiftModifier);
  ListGuard("wheel", [&] {
    while (wheelRest_ >= 120) {
      wheelRest_ -= 120;
      page ? PageUp() : StepUp();
    }
    while (wheelRest_ <= -120) {
      wheelRest_ += 120;
      page ? PageDown() : StepDown();
    }
  });
  event->accept();
}

}  // namespace qm
