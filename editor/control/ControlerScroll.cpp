// The pane's view of the text: scrolling, the selection as the host sets and reads it, and the
// conversions between client points, row positions and logical lines.
#include <algorithm>

#include "editor/control/ControlerEditBracket.h"

namespace qm {

namespace {

// Rounds towards negative infinity, so points above the text give negative rows.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int32_t TMOXControler::LastColumn() const { return std::max(kernel_.GetMaxLength() - 1, 0); }

void TMOXControler::ScrollTo(int32_t topRow, int32_t leftColumn) {
  topRow = std::clamp(topRow, 0, std::max(LastRow(), 0));
  leftColumn = std::clamp(leftColumn, 0, LastColumn());
  if (topRow == topRow_ && leftColumn == leftColumn_) return;
  // A display update, so the caret is hidden meanwhile and placed again after.
  BeginDisplayUpdate();
  updateDraw_.ScrollColumns(leftColumn - leftColumn_);
  updateDraw_.ScrollRows(topRow - topRow_);
  topRow_ = topRow;
  leftColumn_ = leftColumn;
  EndDisplayUpdate();
}

bool TMOXControler::ScrollToCaret() {
  if (kernel_.Loading() || kernel_.Options.LockView) return false;
  FinishSmoothScroll();
  int32_t top = topRow_;
  if (caret_.Index < top)
    top = caret_.Index;
  else if (rowsPerPage_ > 0 && caret_.Index >= top + rowsPerPage_)
    top = caret_.Index - rowsPerPage_ + 1;
  int32_t left = leftColumn_;
  const int32_t charWidth = kernel_.CharWidth();
  if (charWidth > 0 && caret_.Index >= 0 && caret_.Index < RowCount()) {
    const bool boxActive = selection_.Mode() == TSelectionMode::Box;
    const int32_t x = boxActive ? boxColumn_ * kernel_.LineAnalyzer().CellWidth()
                                : Layout(caret_.Index).XOfOffset(caret_.Offset);
    if (x < left * charWidth)
      left = x / charWidth;
    else if (columnsPerPage_ > 0 && x >= (left + columnsPerPage_) * charWidth)
      left = x / charWidth - columnsPerPage_ + 1;
  }
  ScrollTo(top, left);
  return true;
}

bool TMOXControler::ScrollCaretToCenter() {
  if (kernel_.Loading() || kernel_.Options.LockView) return false;
  FinishSmoothScroll();
  if (caret_.Index < topRow_ || caret_.Index >= topRow_ + rowsPerPage_) {
    const int32_t top = std::min(caret_.Index - rowsPerPage_ / 2, RowCount() - rowsPerPage_);
    ScrollTo(std::max(top, 0), leftColumn_);
  }
  return ScrollToCaret();
}

bool TMOXControler::ScrollBy(int32_t columns, int32_t rows) {
  if (!CanOperate()) return false;
  if (columns == 0 && rows == 0) return true;
  const int32_t top = static_cast<int32_t>(std::clamp<int64_t>(int64_t{topRow_} + rows, 0, std::max(LastRow(), 0)));
  const int32_t left = static_cast<int32_t>(std::clamp<int64_t>(int64_t{leftColumn_} + columns, 0, LastColumn()));
  // A smooth scroll gets the amounts that stay inside the text, as a jump would.
  if (stepper_ && kernel_.Options.SmoothScroll && stepper_->Start(left - leftColumn_, top - topRow_)) return true;
  ScrollTo(top, left);
  return true;
}

void TMOXControler::SetLeftColumn(int32_t column) {
  if (displayNesting_ == 0) FinishSmoothScroll();
  ScrollBy(static_cast<int32_t>(std::clamp<int64_t>(int64_t{column} - leftColumn_, INT32_MIN, INT32_MAX)), 0);
}

void TMOXControler::SetTopRow(int32_t row) {
  // A new request outside an update ends the running smooth scroll at once, so it counts
  // from where that scroll was going.
  if (displayNesting_ == 0) FinishSmoothScroll();
  const int32_t before = topRow_;
  if (!ScrollBy(0, static_cast<int32_t>(std::clamp<int64_t>(int64_t{row} - topRow_, INT32_MIN, INT32_MAX)))) return;
  if (!kernel_.Options.SyncScrollCursor || topRow_ == before) return;
  BeginSelChange();
  const int32_t target = std::clamp(caret_.Index + topRow_ - before, 0, std::max(LastRow(), 0));
  TMOXLineAnalyzer& layout = Layout(target);
  caret_ = {target, std::min(layout.OffsetAtXClamped(goalX_), layout.Length())};
  EndSelChange();
}

bool TMOXControler::SelectAll() {
  if (!CanOperate()) return false;
  BeginSelChange();
  BeginDisplayUpdate();
  const TLinePosition end = Doc().EndPosition();
  selection_.BeginStreamSelect({0, 0});
  selection_.ExtendStreamSelect(end);
  SetCaret(end);
  EndDisplayUpdate();
  EndSelChange();
  return true;
}

void TMOXControler::SetSelection(const TMOXSelectionInfo& info) {
  const int32_t last = std::max(LastRow(), 0);
  auto clamp = [&](TLinePosition pos, bool toText) {
    pos.Index = std::clamp(pos.Index, 0, last);
    pos.Offset = std::max(pos.Offset, 0);
    if (toText) pos.Offset = std::min<int32_t>(pos.Offset, Row(pos.Index).Length);
    return pos;
  };
  const bool free = kernel_.GetFreeCursor();
  BeginSelChange();
  BeginDisplayUpdate();
  const TLinePosition start = clamp(info.SelStart, info.Mode == TSelectionMode::Stream && !free);
  const TLinePosition end = clamp(info.SelEnd, info.Mode == TSelectionMode::Stream && !free);
  selection_.Clear();
  if (info.Mode == TSelectionMode::Box) {
    const int32_t cell = kernel_.LineAnalyzer().CellWidth();
    selection_.BeginBoxSelect(start);
    selection_.ExtendBoxSelect(end);
    const TLinePosition corner = start.Offset == end.Offset ? start : end;
    boxColumn_ = corner.Offset;
    TMOXLineAnalyzer& layout = Layout(corner.Index);
    caret_ = {corner.Index, std::min(layout.OffsetAtXClamped(corner.Offset * cell), free ? INT32_MAX : layout.Length())};
    goalX_ = corner.Offset * cell;
  } else if (info.Mode == TSelectionMode::Stream && !(clamp(start, true) == clamp(end, true))) {
    // A stream selection never ends beyond a line end, whatever the caret may do.
    selection_.BeginStreamSelect(clamp(start, true));
    selection_.ExtendStreamSelect(clamp(end, true));
    SetCaret(clamp(end, true));
  } else {
    SetCaret(info.Mode == TSelectionMode::Stream ? start : clamp(info.Caret, !free));
  }
  EndDisplayUpdate();
  EndSelChange();
}

// Every row but the last ends with a line end when no line is wrapped: rows are then lines and
// no walk is needed, which matters for the line numbers of long files.
bool TMOXControler::RowsAreLines() { return Doc().LogicalLineCount() == RowCount() - 1; }

// The document counts line ends by blocks, so a row far down costs no walk over the rows above.
int32_t TMOXControler::LineEndsBefore(int32_t row) { return Doc().LineEndsBefore(row); }

bool TMOXControler::LineToRow(int32_t line, int32_t& row) {
  const int32_t rows = RowCount();
  if (kernel_.GetNumberStyle() == TNumberStyle::nsWordPro) {
    if (line < 0 || line >= rows) return false;
    row = line;
    return true;
  }
  if (line < 0 || line > Doc().LogicalLineCount()) return false;
  if (RowsAreLines()) {
    row = line;
    return true;
  }
  const int32_t first = Doc().LineAfterLineEnds(line);
  if (first < 0 || first >= rows) return false;
  row = first;
  return true;
}

void TMOXControler::RowPosToLinePos(TLinePosition rowPos, TLinePosition& linePos) {
  if (kernel_.GetNumberStyle() == TNumberStyle::nsWordPro || rowPos.Index < 0 || rowPos.Index >= RowCount()) {
    linePos = rowPos;
    return;
  }
  if (RowsAreLines()) {
    linePos = rowPos;
    return;
  }
  const TEditPlace place = PlaceOf(rowPos);
  linePos = {LineEndsBefore(place.Line), place.Offset};
}

bool TMOXControler::TextPointToPos(int32_t x, int32_t y, TLinePosition& pos) {
  return textRect_.Contains(x, y) && PointToPos(x, y, true, pos);
}

bool TMOXControler::PointToPos(int32_t x, int32_t y, bool withinLine, TLinePosition& pos) {
  // Rows stand a row height apart: the line plus its margins.
  const int32_t rowHeight = kernel_.RowHeight();
  if (rowHeight < 1) return false;
  const int64_t row = int64_t{FloorDiv(y - textRect_.Top, rowHeight)} + topRow_;
  if (row < 0 || row >= RowCount()) return false;
  TMOXLineAnalyzer& layout = Layout(static_cast<int32_t>(row));
  const int64_t x64 = int64_t{x} + int64_t{leftColumn_} * kernel_.CharWidth() - textRect_.Left;
  const int32_t offset = layout.OffsetAtXClamped(static_cast<int32_t>(std::clamp<int64_t>(x64, INT32_MIN, INT32_MAX)));
  if (withinLine && offset >= layout.Length()) return false;
  pos = {static_cast<int32_t>(row), offset};
  return true;
}

bool TMOXControler::PosToRect(TLinePosition startPos, TLinePosition endPos, TPaneRect& rect) {
  if (startPos.Index != endPos.Index || startPos.Index < 0 || startPos.Index >= RowCount()) return false;
  TMOXLineAnalyzer& layout = Layout(startPos.Index);
  if (startPos.Offset < 0 || startPos.Offset >= endPos.Offset || endPos.Offset > layout.Length()) return false;
  const int32_t shift = textRect_.Left - leftColumn_ * kernel_.CharWidth();
  const int32_t top = (startPos.Index - topRow_) * kernel_.RowHeight() + textRect_.Top;
  rect = {layout.XOfOffset(startPos.Offset) + shift, top, layout.XOfOffset(endPos.Offset) + shift,
          top + kernel_.RowHeight()};
  return true;
}

int32_t TMOXControler::HitTest(int32_t x, int32_t y) const {
  if (textRect_.Contains(x, y)) return 1;
  if (numberRect_.Contains(x, y)) return 2;
  if (gaugeRect_.Contains(x, y)) return 3;
  return 0;
}

}  // namespace qm
