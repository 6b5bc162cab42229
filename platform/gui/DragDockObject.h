// The drag object of a dock drag: the control being docked, the site it would go to with the
// drop control and side there, and the rectangle it would take on the screen (docked, or
// floating when no site takes it). The preview window shows that rectangle during the drag.
#pragma once

#include <QPoint>
#include <QRect>

#include "platform/gui/Align.h"
#include "platform/gui/DockControl.h"
#include "platform/gui/DragObject.h"

namespace qm {

class TDragDockObject : public TDragObject {
public:
  explicit TDragDockObject(TDockControl* control);
  ~TDragDockObject() override;

  // The dragged control; null once it is gone.
  TDockControl* Control() const { return control_.Get(); }

  // The site under the pointer that takes the drop, or null.
  TDockControl* TargetSite() const { return target_.Get(); }
  // Where the control would go, on the screen: set by the site (PositionDockRect and its
  // OnDockOver), or the floating rectangle when no site takes it.
  QRect DockRect;
  // The site's client the control would go beside, and on which side.
  TDockControl* DropOnControl = nullptr;
  TAlign DropAlign = TAlign::None;
  // No site takes the drop: the control would float at DockRect.
  bool Floating = true;

  // The drag manager deletes dock objects it made itself.
  bool AutoFree() const override { return autoFree_; }
  void SetAutoFree(bool autoFree) { autoFree_ = autoFree; }
  // The plain arrow: the preview shows where the control goes.
  TCursor GetDragCursor(bool accepted, QPoint screenPoint) const override;
  // The control's DoEndDock with the site or float host it went to (null when it stayed).
  void Finished(TDragControl* target, QPoint point, bool accepted) override;

  // Whether a drop on no site floats the control (at DockRect). Objects that must never make
  // their control float answer no.
  virtual bool FloatsWhenDropped() const { return true; }
  // The floating rectangle with the pointer at screenPoint: the control's floating size, held
  // at the same place under the pointer as when the drag began (within that size).
  virtual QRect FloatingRect(QPoint screenPoint) const;
  // Called after the site has worked out DockRect and before its OnDockOver, so that an object
  // can size the rectangle for its own control.
  virtual void AdjustDockRect(TDockControl* site, QRect& rect);

  // The site or float host the control went to at the end, or null.
  TDockControl* EndSite() const { return endSite_.Get(); }

private:
  friend class TDockControl;
  friend class TDockDrag;

  TDockControlRef control_;
  TDockControlRef target_;
  TDockControlRef endSite_;
  // The press point from the control's top-left corner on the screen.
  QPoint grabOffset_;
  bool autoFree_ = true;
};

}  // namespace qm
