// A control that takes part in in-process drags.
#include "platform/gui/DragControl.h"

#include "platform/gui/DragManager.h"
#include "platform/gui/DragObject.h"

namespace qm {

// Links a widget to the drag manager, which knows the control from construction to destruction and
// runs its drags, while the default notices just raise the matching event if one is set.
TDragControl::TDragControl(QWidget* widget) : widget_(widget) { TDragManager::Instance().Register(this); }

TDragControl::~TDragControl() {
  // Expires the references before Unregister, so they already read null while the manager lets the
  // control go.
  alive_.reset();
  TDragManager::Instance().Unregister(this);
}

void TDragControl::BeginDrag(bool immediate, int threshold) {
  TDragManager::Instance().BeginDrag(this, immediate, threshold);
}

bool TDragControl::Dragging() const { return TDragManager::Instance().DragSource() == this; }

void TDragControl::DoStartDrag(TDragObject*& dragObject) {
  if (OnStartDrag) OnStartDrag(this, dragObject);
}

bool TDragControl::DoDragOver(TDragObject* source, QPoint point, TDragState state) {
  if (!OnDragOver) return false;
  bool accept = true;
  OnDragOver(this, source, point, state, accept);
  return accept;
}

void TDragControl::DoDragDrop(TDragObject* source, QPoint point) {
  if (OnDragDrop) OnDragDrop(this, source, point);
}

void TDragControl::DoEndDrag(TDragControl* target, QPoint point) {
  if (OnEndDrag) OnEndDrag(this, target, point);
}

// A null control leaves the weak pointer empty, which counts as expired, so Get returns null.
TDragControlRef::TDragControlRef(TDragControl* control)
    : control_(control), alive_(control ? control->alive_ : nullptr) {}

}  // namespace qm
