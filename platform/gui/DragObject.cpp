// The thing being dragged inside the program.
#include "platform/gui/DragObject.h"

namespace qm {

TCursor TDragObject::GetDragCursor(bool accepted, QPoint /*screenPoint*/) const {
  return accepted ? crDrag : crNoDrop;
}

void TDragObject::Finished(TDragControl* /*target*/, QPoint /*point*/, bool /*accepted*/) {}

}  // namespace qm
