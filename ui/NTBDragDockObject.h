// The drag object of a tool button dragged while the toolbars are customised: over a toolbar the
// preview stands where the button would be inserted; dropped on one it is inserted there; it never
// floats, and dropped anywhere else the button is deleted once the drag is over.
#pragma once

#include <QPointer>
#include <QRect>

#include "platform/gui/DragDockObject.h"

namespace qm {

class TCustomNeoToolBar;
class TNeoToolButton;

class TNTBDragDockObject : public TDragDockObject {
public:
  explicit TNTBDragDockObject(TNeoToolButton* button);
  // Deletes a button dropped outside every toolbar. The drag no longer refers to it by now, so
  // end-dock handlers must leave it alone.
  ~TNTBDragDockObject() override;

  // The dragged button; null once it is gone.
  TNeoToolButton* Button() const { return button_; }
  // Where the button would stand on the toolbar for a drop at the client point, in screen
  // coordinates.
  static QRect DockRectOn(const TCustomNeoToolBar& toolBar, const TNeoToolButton& button, QPoint clientPoint);

  bool FloatsWhenDropped() const override { return false; }
  // Over a toolbar, the rectangle the button would take there.
  void AdjustDockRect(TDockControl* site, QRect& rect) override;
  // Also notes that the drag has started: a press released without a drag deletes nothing.
  TCursor GetDragCursor(bool accepted, QPoint screenPoint) const override;
  // A drop outside every toolbar marks the button for deletion; a cancelled drag keeps it.
  void Finished(TDragControl* target, QPoint point, bool accepted) override;

private:
  QPointer<TNeoToolButton> button_;
  mutable bool started_ = false;
  bool deleteButton_ = false;
};

}  // namespace qm
