// The thing being dragged inside the program: where the pointer is, the control it is over,
// the pointer shape it wants there, and what happens to it when the drag is over.
#pragma once

#include <QPoint>

#include "platform/gui/Cursors.h"
#include "platform/gui/DragControl.h"
#include "platform/rtl/Object.h"

namespace qm {

class TDragObject : public TObject {
public:
  TDragObject() = default;
  ~TDragObject() override = default;
  // Deleted so that the drag manager's pointer is the only way to the object during a drag.
  TDragObject(const TDragObject&) = delete;
  TDragObject& operator=(const TDragObject&) = delete;

  // Whether the drag manager deletes the object when the drag is over; otherwise whoever made
  // it keeps it.
  virtual bool AutoFree() const { return false; }
  // The pointer shape over a control that accepts the drop (or one that does not, or none).
  virtual TCursor GetDragCursor(bool accepted, QPoint screenPoint) const;
  // Called once at the end of every drag, after the drop. target is the control that took the
  // drop, null when none did (refused, cancelled, capture lost); point is in its coordinates.
  virtual void Finished(TDragControl* target, QPoint point, bool accepted);

  // The pointer on the screen, as last seen by the drag.
  QPoint DragPos() const { return dragPos_; }
  // The registered control under the pointer and the pointer in its coordinates; null over
  // none or once that control is gone.
  TDragControl* DragTarget() const { return dragTarget_.Get(); }
  QPoint DragTargetPos() const { return dragTargetPos_; }
  // Set while a drag ends by Escape or a lost capture.
  bool Cancelling() const { return cancelling_; }
  // Set once a control has taken the drop.
  bool Dropped() const { return dropped_; }

private:
  friend class TDockDrag;
  friend class TDragManager;

  QPoint dragPos_;
  TDragControlRef dragTarget_;
  QPoint dragTargetPos_;
  bool cancelling_ = false;
  bool dropped_ = false;
};

}  // namespace qm
