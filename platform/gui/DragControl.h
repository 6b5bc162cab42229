// A control that takes part in in-process drags: it can begin one (as the source) and hears
// drags pass over it (as a target). Any widget becomes one by deriving from it after QWidget,
// or an object that drives a widget can be one for that widget.
#pragma once

#include <memory>

#include <QPoint>

#include "platform/gui/Cursors.h"
#include "platform/rtl/Method.h"

class QWidget;

namespace qm {

class TDragObject;

// What a drag-over notice tells the control under the pointer.
enum class TDragState { Enter, Leave, Move };

class TDragControl {
public:
  // (sender, drag object in and out: none makes the manager drag the control itself)
  using TStartDragEvent = TMethod<void(TDragControl* sender, TDragObject*& dragObject)>;
  // (sender, dragged object, point in the sender's coordinates, state, accept in and out)
  using TDragOverEvent =
      TMethod<void(TDragControl* sender, TDragObject* source, QPoint point, TDragState state, bool& accept)>;
  using TDragDropEvent = TMethod<void(TDragControl* sender, TDragObject* source, QPoint point)>;
  // (sender, control that took the drop or null, point in the target's coordinates, or in the
  // sender's without a target)
  using TEndDragEvent = TMethod<void(TDragControl* sender, TDragControl* target, QPoint point)>;

  // widget must outlive this object; a drag from or over it ends or leaves it when this goes.
  explicit TDragControl(QWidget* widget);
  virtual ~TDragControl();
  // Deleted so that one registration stands for one control.
  TDragControl(const TDragControl&) = delete;
  TDragControl& operator=(const TDragControl&) = delete;

  QWidget* DragWidget() const { return widget_; }

  // Begins a drag from this control, usually on a mouse press: asks for the drag object now,
  // holds the mouse and starts the drag at once when immediate, else once the pointer has moved
  // threshold pixels (the system drag distance when negative) across or down. Does nothing
  // while another drag is under way.
  void BeginDrag(bool immediate, int threshold = -1);
  // Whether a drag begun by this control is pending or under way.
  bool Dragging() const;

  // The pointer shape of a drag of this control over a control that accepts it.
  TCursor DragCursor = crDrag;

  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

  // What the drag manager calls; controls override them to handle their own drag objects and
  // leave the rest to these.
  // Raises OnStartDrag.
  virtual void DoStartDrag(TDragObject*& dragObject);
  // Whether the drop would be taken here: without OnDragOver no; with it, what it leaves in
  // accept (which starts as yes).
  virtual bool DoDragOver(TDragObject* source, QPoint point, TDragState state);
  virtual void DoDragDrop(TDragObject* source, QPoint point);
  virtual void DoEndDrag(TDragControl* target, QPoint point);

private:
  friend class TDragControlRef;

  QWidget* widget_;
  // Expires when the control goes, for whoever refers to it beyond one call.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A reference to a control that reads null once the control is gone.
class TDragControlRef {
public:
  TDragControlRef() = default;
  explicit TDragControlRef(TDragControl* control);
  TDragControl* Get() const { return alive_.expired() ? nullptr : control_; }

private:
  TDragControl* control_ = nullptr;
  std::weak_ptr<char> alive_;
};

}  // namespace qm
