// The drag object of a dock drag.
#include "platform/gui/DragDockObject.h"

#include <algorithm>

#include <QWidget>

namespace qm {

// Follows one control through a dock drag, starting from its rectangle on the screen, and hands it
// to its end site when the drag finishes.
TDragDockObject::TDragDockObject(TDockControl* control) : control_(control) {
  if (const QWidget* widget = control ? control->DragWidget() : nullptr)
    DockRect = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

TDragDockObject::~TDragDockObject() = default;

TCursor TDragDockObject::GetDragCursor(bool /*accepted*/, QPoint /*screenPoint*/) const { return crArrow; }

// The outcome comes from EndSite, not from the arguments; a control that is gone gets no call.
void TDragDockObject::Finished(TDragControl* /*target*/, QPoint point, bool /*accepted*/) {
  if (TDockControl* control = Control()) control->DoEndDock(EndSite(), point);
}

QRect TDragDockObject::FloatingRect(QPoint screenPoint) const {
  const TDockControl* control = Control();
  const QSize size = control ? control->FloatingSize() : DockRect.size();
  // At width 200 a grab at x 250 is held at 199; at width 0 the inner max keeps the upper bound at
  // 0.
  const QPoint offset(std::clamp(grabOffset_.x(), 0, std::max(0, size.width() - 1)),
                      std::clamp(grabOffset_.y(), 0, std::max(0, size.height() - 1)));
  return QRect(screenPoint - offset, size);
}

void TDragDockObject::AdjustDockRect(TDockControl* /*site*/, QRect& /*rect*/) {}

}  // namespace qm
