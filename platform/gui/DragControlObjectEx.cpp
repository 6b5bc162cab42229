// The drag object of a control that is dragged itself.
#include "platform/gui/DragControlObjectEx.h"

namespace qm {

TCursor TDragControlObjectEx::GetDragCursor(bool accepted, QPoint /*screenPoint*/) const {
  if (!accepted) return crNoDrop;
  TDragControl* control = Control();
  return control ? control->DragCursor : crDrag;
}

void TDragControlObjectEx::Finished(TDragControl* target, QPoint point, bool accepted) {
  if (TDragControl* control = Control()) control->DoEndDrag(accepted ? target : nullptr, point);
}

}  // namespace qm
