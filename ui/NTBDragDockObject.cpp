// A tool button dragged while the toolbars are customised.
#include "ui/NTBDragDockObject.h"

#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"

namespace qm {

TNTBDragDockObject::TNTBDragDockObject(TNeoToolButton* button) : TDragDockObject(button), button_(button) {}

TNTBDragDockObject::~TNTBDragDockObject() {
  // The pointer is null when the button was destroyed during the drag, and then nothing is left to
  // delete.
  if (!deleteButton_ || !button_) return;
  // The release that ended the drag is still being delivered to the button: it leaves its
  // toolbar now and is freed once that delivery is over.
  if (TCustomNeoToolBar* toolBar = button_->ToolBar()) toolBar->RemoveButton(button_);
  button_->hide();
  button_->deleteLater();
}

QRect TNTBDragDockObject::DockRectOn(const TCustomNeoToolBar& toolBar, const TNeoToolButton& button,
                                     QPoint clientPoint) {
  // The drop point comes back in the toolbar's client coordinates and is mapped to the screen only
  // at the end.
  const TDropPoint drop = toolBar.DropPosition(clientPoint.x(), clientPoint.y());
  const TToolMetrics metrics = toolBar.Metrics();
  // Starts as a plain button and is changed by style: with ButtonWidth 24 and DropDownArrowWidth
  // 10, a drop-down is 34 wide.
  QSize size(metrics.ButtonWidth, metrics.ButtonHeight);
  switch (button.Style()) {
    case TToolButtonStyle::DropDown: size.rwidth() += metrics.DropDownArrowWidth; break;
    case TToolButtonStyle::Separator:
    case TToolButtonStyle::Divider:
      // On a vertical toolbar a separator lies across the column, so it takes the button width and
      // the separator width becomes its height.
      size = toolBar.Style() == TNTBStyle::Vertical ? QSize(metrics.ButtonWidth, metrics.SeparatorWidth)
                                                    : QSize(metrics.SeparatorWidth, metrics.ButtonHeight);
      break;
    case TToolButtonStyle::Button:
    case TToolButtonStyle::Check: break;
  }
  return QRect(toolBar.mapToGlobal(QPoint(drop.X, drop.Y)), size);
}

void TNTBDragDockObject::AdjustDockRect(TDockControl* site, QRect& rect) {
  const auto* toolBar = site ? dynamic_cast<const TCustomNeoToolBar*>(site->DragWidget()) : nullptr;
  // Over any other site the rectangle stays as the caller passed it.
  if (toolBar && button_) rect = DockRectOn(*toolBar, *button_, toolBar->mapFromGlobal(DragPos()));
}

TCursor TNTBDragDockObject::GetDragCursor(bool accepted, QPoint screenPoint) const {
  started_ = true;
  return TDragDockObject::GetDragCursor(accepted, screenPoint);
}

void TNTBDragDockObject::Finished(TDragControl* target, QPoint point, bool accepted) {
  const auto* toolBar = EndSite() ? dynamic_cast<const TCustomNeoToolBar*>(EndSite()->DragWidget()) : nullptr;
  // Only marks the button; the destructor does the removal. A press that never became a drag, a
  // cancelled drag, or one outside customising leaves the mark unset.
  if (!toolBar && started_ && !Cancelling() && TNeoToolButton::Customizing()) deleteButton_ = true;
  TDragDockObject::Finished(target, point, accepted);
}

}  // namespace qm
