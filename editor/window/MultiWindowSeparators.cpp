// Dragging the split window's separators, and its painting.
#include "editor/window/MultiWindow.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/MouseCapture.h"

namespace qm {

namespace {

// Lets the user drag the bars between the split window's panes, and paints what the panes leave
// uncovered. A left press on a bar picks dragMode_ by axis, notes a start in dragPosition_ and
// takes the mouse capture; moves update dragPosition_, and a left release or loss of the capture
// ends the drag in EndDrag. With liveSeparate_ on, a move writes the separations and lays out at
// once; otherwise it shifts the feedback bands and EndDrag applies the result. Hit tests and
// painting read the same rectangles of layout_.
bool OnEither(const QRect& first, const QRect& second, QPoint point) {
  return first.contains(point) || second.contains(point);
}

bool MovesColumns(TSeparatorDrag mode) { return mode == TSeparatorDrag::LeftRight || mode == TSeparatorDrag::Both; }
bool MovesRows(TSeparatorDrag mode) { return mode == TSeparatorDrag::TopBottom || mode == TSeparatorDrag::Both; }

}  // namespace

void TMultiWindow::UpdateCursor(QPoint point) {
  const bool columns = OnEither(layout_.a, layout_.b, point);
  const bool rows = OnEither(layout_.c, layout_.d, point);
  if (columns && rows)
    setCursor(Qt::SizeAllCursor);
  else if (columns)
    setCursor(Qt::SplitHCursor);
  else if (rows)
    setCursor(Qt::SplitVCursor);
  else
    unsetCursor();
}

void TMultiWindow::mousePressEvent(QMouseEvent* event) {
  // buttons() must be exactly the left button, so a press while another button is held starts
  // nothing, and a running drag is not restarted.
  if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton ||
      event->modifiers() != Qt::NoModifier || dragMode_ != TSeparatorDrag::None)
    return;
  const QPoint point = event->position().toPoint();
  const bool columns = OnEither(layout_.a, layout_.b, point);
  const bool rows = OnEither(layout_.c, layout_.d, point);
  if (columns && rows)
    dragMode_ = TSeparatorDrag::Both;
  else if (columns)
    dragMode_ = TSeparatorDrag::LeftRight;
  else if (rows)
    dragMode_ = TSeparatorDrag::TopBottom;
  else
    return;
  // Gives EndDrag a position to apply even when no move follows. The coordinate of an axis that is
  // not dragged is stored too, but the mode tests keep it from being applied.
  dragPosition_ = QPoint(layout_.a.left(), layout_.c.top());
  TCaptureManager::Instance().SetCapture(this);
  if (!liveSeparate_) ShowFeedback();
}

void TMultiWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (dragMode_ == TSeparatorDrag::None)
    UpdateCursor(point);
  else
    MoveDrag(point);
}

void TMultiWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EndDrag();
}

bool TMultiWindow::event(QEvent* event) {
  if (event->type() == TCaptureChangedEvent::EventType()) {
    // A change that names this window as the new owner belongs to the drag's own start; a change
    // to another owner, or to none, ends the drag.
    if (static_cast<TCaptureChangedEvent*>(event)->NewCapture() != this) EndDrag();
    return true;
  }
  return QWidget::event(event);
}

void TMultiWindow::MoveDrag(QPoint point) {
  const int border = layout_.border;
  const QPoint position(SeparatorDragPosition(point.x(), width(), separaterWidth_, border),
                        SeparatorDragPosition(point.y(), height(), separaterWidth_, border));
  // Moves that leave the position as it was cause no new layout and no band update.
  if (position == dragPosition_) return;
  dragPosition_ = position;
  if (!liveSeparate_) {
    ShowFeedback();
    return;
  }
  if (MovesColumns(dragMode_)) horzSeparation_ = position.x() - border;
  if (MovesRows(dragMode_)) vertSeparation_ = position.y() - border;
  LayOut();
}

void TMultiWindow::EndDrag() {
  if (dragMode_ == TSeparatorDrag::None) return;
  columnBand_->hide();
  rowBand_->hide();
  const int border = layout_.border;
  // A position inside the border would give a negative separation: x 1 with border 2 gives -1,
  // stored as 0.
  if (MovesColumns(dragMode_)) horzSeparation_ = std::max(0, dragPosition_.x() - border);
  if (MovesRows(dragMode_)) vertSeparation_ = std::max(0, dragPosition_.y() - border);
  // Cleared before the capture is released: if the release brings a capture event back here, the
  // test at the top returns instead of applying the drag twice.
  dragMode_ = TSeparatorDrag::None;
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
  LayOut();
}

void TMultiWindow::ShowFeedback() {
  // The bands lie over the panes, which are child windows: painting this window cannot reach there.
  if (MovesColumns(dragMode_)) {
    columnBand_->setGeometry(dragPosition_.x(), 0, separaterWidth_, height());
    columnBand_->show();
    columnBand_->raise();
  }
  if (MovesRows(dragMode_)) {
    rowBand_->setGeometry(0, dragPosition_.y(), width(), separaterWidth_);
    rowBand_->show();
    rowBand_->raise();
  }
}

void TMultiWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  // Painted back to front: face colour, slots, then separators, which win where they overlap an
  // edge drawn outside a cell.
  canvas.FillRect(rect(), clBtnFace);
  for (const TSplitCell& cell : layout_.cells)
    if (cell.shown) PaintSlot(canvas, cell);
  PaintSeparators(canvas);
}

void TMultiWindow::PaintSlot(TCanvas& canvas, const TSplitCell& cell) const {
  const bool single = borderStyle_ == TBorderStyle::Single;
  const bool sunken = single && ctl3D_;
  const int border = layout_.border;
  if (sunken)
    canvas.DrawEdge(cell.cell.adjusted(-border, -border, border, border), flat_ ? BDR_SUNKENOUTER : EDGE_SUNKEN,
                    BF_RECT);
  else if (single)
    canvas.FrameRect(cell.pane.adjusted(-1, -1, 1, 1), clWindowFrame);
  const TColor color = FromQColor(palette().color(QPalette::Window));
  // The index comes from the address, so cell must be an element of layout_.cells itself; a copy
  // would give a meaningless index.
  const int index = static_cast<int>(&cell - layout_.cells.data());
  if (GetPane(index) == nullptr) canvas.FillRect(cell.pane, color);
  if (!cell.corner.isEmpty()) canvas.FillRect(cell.corner, sunken ? color : clBtnFace);
}

// Cases 4 and 5 have a raised column separator, 6 and 7 a row separator, 8 both. An axis without
// one gets two flat framed handles instead, so case 4 paints a raised, c and d flat, and leaves b
// out.
void TMultiWindow::PaintSeparators(TCanvas& canvas) const {
  const int layoutCase = layout_.layoutCase;
  const bool columnSeparator = layoutCase == 4 || layoutCase == 5 || layoutCase == 8;
  const bool rowSeparator = layoutCase == 6 || layoutCase == 7 || layoutCase == 8;
  auto separator = [&canvas](const QRect& rect) {
    if (rect.isEmpty()) return;
    canvas.FillRect(rect, clBtnFace);
    canvas.DrawEdge(rect, EDGE_RAISED, BF_RECT);
  };
  auto handle = [&canvas](const QRect& rect) {
    if (rect.isEmpty()) return;
    canvas.FillRect(rect, clBtnFace);
    canvas.FrameRect(rect, clBtnShadow);
  };
  if (columnSeparator) {
    separator(layout_.a);
  } else {
    handle(layout_.a);
    handle(layout_.b);
  }
  if (rowSeparator) {
    separator(layout_.c);
  } else {
    handle(layout_.c);
    handle(layout_.d);
  }
}

}  // namespace qm
