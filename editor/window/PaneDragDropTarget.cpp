// Drag and drop of a pane's text: what the pane's drop target does with a drag over it.
#include <algorithm>
#include <cstdint>

#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/window/PaneDragDrop.h"
#include "platform/gui/Pane.h"

namespace qm {

namespace {

// The kernel's drag cursor: 0 none, 1 move, 2 copy or link.
uint8_t DropStateOf(uint32_t effect) {
  switch (effect) {
    case DROPEFFECT_MOVE:
      return 1;
    case DROPEFFECT_COPY:
    case DROPEFFECT_LINK:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void TPaneDragDrop::DragEnter(TDataObject* data, uint32_t, uint32_t& effect, QPoint screen) {
  FilterEffect(data, effect, screen, false);
}

void TPaneDragDrop::DragOver(TDataObject* data, uint32_t, uint32_t& effect, QPoint screen) {
  FilterEffect(data, effect, screen, true);
}

void TPaneDragDrop::DragLeave(TDropTarget*) {
  HideDropCaret();
  controler_.Kernel().DropState = 0;
}

void TPaneDragDrop::Drop(TDataObject* data, uint32_t, uint32_t& effect, QPoint screen) {
  HideDropCaret();
  controler_.Kernel().DropState = 0;
  // Nothing lands in a write-protected document or one being loaded, whose rows are not
  // looked at.
  if (!data || !controler_.CanEdit()) effect = DROPEFFECT_NONE;
  const TLinePosition pos = effect == DROPEFFECT_NONE ? TLinePosition{} : DropPosition(screen);
  if (MovesIntoItself(data, effect, pos)) effect = DROPEFFECT_NONE;
  if (effect != DROPEFFECT_NONE) {
    movingDrop_ = effect == DROPEFFECT_MOVE;
    const bool inserted = InsertDataObject(*data, pos);
    movingDrop_ = false;
    // The source must not delete text that never arrived.
    if (!inserted) effect = DROPEFFECT_NONE;
  }
  pane_.setFocus(Qt::OtherFocusReason);
}

void TPaneDragDrop::FilterEffect(TDataObject* data, uint32_t& effect, QPoint screen, bool over) {
  TMOXKernel& kernel = controler_.Kernel();
  // Refused as the drop would be: write-protected, or loading.
  if (!controler_.CanEdit()) {
    HideDropCaret();
    effect = DROPEFFECT_NONE;
    kernel.DropState = 0;
    return;
  }
  const TLinePosition pos = DropPosition(screen);
  PlaceDropCaret(pos);
  // One show per drag over the pane, however many moves it makes, so that leaving hides it.
  if (over && !dropCaretShown_) {
    dropCaret_->ShowMark();
    dropCaretShown_ = true;
  }
  if (MovesIntoItself(data, effect, pos)) effect = DROPEFFECT_NONE;
  kernel.DropState = DropStateOf(effect);
}

bool TPaneDragDrop::MovesIntoItself(TDataObject* data, uint32_t effect, TLinePosition pos) {
  return effect == DROPEFFECT_MOVE && state_.IsOwnDrag(data) && state_.InsideSelection(pos);
}

TLinePosition TPaneDragDrop::DropPosition(QPoint screen) {
  const QPoint client = pane_.mapFromGlobal(screen);
  TLinePosition pos;
  if (controler_.PointToPos(client.x(), client.y(), false, pos)) return pos;
  // Above the first row or below the last: the nearest row, at the point's x.
  TMOXKernel& kernel = controler_.Kernel();
  const int32_t lastRow = kernel.Document().LineCount() - 1;
  if (lastRow < 0) return {};
  const int32_t row = client.y() < controler_.TextRect().Top ? 0 : lastRow;
  TMOXLineAnalyzer& layout = kernel.LineAnalyzer();
  layout.LocateRow(row);
  const int64_t x = int64_t{client.x()} + int64_t{controler_.LeftColumn()} * kernel.CharWidth() - controler_.TextRect().Left;
  return {row, layout.OffsetAtXClamped(static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)))};
}

void TPaneDragDrop::PlaceDropCaret(TLinePosition pos) {
  TMOXKernel& kernel = controler_.Kernel();
  const TPaneRect& text = controler_.TextRect();
  TMOXLineAnalyzer& layout = kernel.LineAnalyzer();
  layout.LocateRow(pos.Index);
  const int32_t rowHeight = kernel.RowHeight();
  const QPoint point(text.Left + layout.XOfOffset(pos.Offset) - controler_.LeftColumn() * kernel.CharWidth() +
                         controler_.ScrollOffsetX(),
                     text.Top + (pos.Index - controler_.TopRow()) * rowHeight + controler_.ScrollOffsetY());
  const QRect area(text.Left, text.Top, text.Right - text.Left, rowHeight * controler_.RowsPerPage());
  dropCaret_->Place(point, rowHeight, area);
}

void TPaneDragDrop::HideDropCaret() {
  if (!dropCaretShown_) return;
  dropCaretShown_ = false;
  dropCaret_->HideMark();
}

}  // namespace qm
