// The drag object of a control that is dragged itself: its shape is the control's drag cursor,
// its end is the control's end-drag notice, and the drag manager deletes it when the drag is
// over.
#pragma once

#include <QPoint>

#include "platform/gui/Cursors.h"
#include "platform/gui/DragControl.h"
#include "platform/gui/DragObject.h"

namespace qm {

class TDragControlObjectEx : public TDragObject {
public:
  explicit TDragControlObjectEx(TDragControl* control) : control_(control) {}

  // The dragged control; null once it is gone.
  TDragControl* Control() const { return control_.Get(); }

  bool AutoFree() const override { return true; }
  // The control's DragCursor where the drop would be taken, the no-drop shape elsewhere.
  TCursor GetDragCursor(bool accepted, QPoint screenPoint) const override;
  // The control's DoEndDrag, with no target unless the drop was taken.
  void Finished(TDragControl* target, QPoint point, bool accepted) override;

private:
  TDragControlRef control_;
};

}  // namespace qm
