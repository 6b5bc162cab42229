// Caret motions: steps by character and row, word skips, row and text ends, each plain,
// extending a stream selection, or moving the corner of a box. A surrogate pair is one step.
#include <algorithm>

#include "editor/control/ControlerEditBracket.h"
#include "editor/document/SurrogatePair.h"

namespace qm {

// Computes a new caret place and then applies it in one of three ways: plain, extending a stream
// selection, or as a box corner. Steps go through MoveCaret; word, row and text motions go through
// GoTo, and both end in FinishMotion, which updates selection and caret together. goalX_ remembers
// the wanted horizontal place, so vertical moves can pass short rows without losing it, and
// boxColumn_ does the same for boxes. The motions run between selection and display brackets,
// which have to be closed in reverse order.
int32_t TMOXControler::PrevCharOffset(const TRowText& row, int32_t offset) {
  if (offset <= 0) return 0;
  const int32_t prev = offset - 1;
  return SplitsSurrogatePair(row.Text, row.Length, prev) ? prev - 1 : prev;
}

// At or beyond the row's end it just goes one offset on, with no upper limit; a caller that minds
// has to check first.
int32_t TMOXControler::NextCharOffset(const TRowText& row, int32_t offset) {
  if (offset >= row.Length) return offset + 1;
  const int32_t next = offset + 1;
  return SplitsSurrogatePair(row.Text, row.Length, next) ? next + 1 : next;
}

// Sets stopped when no further step is possible, which ends the caller's loop.
TLinePosition TMOXControler::StepLeft(TLinePosition pos, bool& stopped) {
  stopped = false;
  const TRowText row = Row(pos.Index);
  if (pos.Offset > row.Length) {
    // A caret beyond the text without a free cursor is pulled back to the text's end, and that
    // uses up the whole motion.
    if (!kernel_.GetFreeCursor()) {
      stopped = true;
      return {pos.Index, row.Length};
    }
    return {pos.Index, pos.Offset - 1};
  }
  if (pos.Offset > 0) return {pos.Index, PrevCharOffset(row, pos.Offset)};
  if (pos.Index > 0) {
    const TRowText above = Row(pos.Index - 1);
    // The border between two rows of a wrapped line is no line end, so it is crossed whatever the
    // option says.
    if (above.EndKind == kEndContinued || kernel_.Options.LoopCursor) return {pos.Index - 1, above.Length};
  }
  stopped = true;
  return pos;
}

TLinePosition TMOXControler::StepRight(TLinePosition pos, bool& stopped) {
  stopped = false;
  pos.Offset = std::max(pos.Offset, 0);
  const TRowText row = Row(pos.Index);
  if (pos.Offset < row.Length) return {pos.Index, NextCharOffset(row, pos.Offset)};
  const bool hasNext = pos.Index < LastRow();
  if (row.EndKind == kEndContinued && hasNext) return {pos.Index + 1, 0};
  // The free cursor comes before LoopCursor: with both on, the caret runs on past the text up to
  // the wrap width and only then goes to the next row.
  if (kernel_.GetFreeCursor() && row.EndKind != kEndContinued &&
      Layout(pos.Index).XOfOffset(pos.Offset + 1) < kernel_.WrapWidth())
    return {pos.Index, pos.Offset + 1};
  if (kernel_.Options.LoopCursor && hasNext && row.EndKind != kEndOfDocument) return {pos.Index + 1, 0};
  stopped = true;
  return pos;
}

void TMOXControler::FinishMotion(TLinePosition old, TLinePosition pos, bool select, bool box) {
  if (box) {
    const int32_t cell = kernel_.LineAnalyzer().CellWidth();
    // Box corners are held in cell columns, not offsets, so the x of the position is divided by
    // the cell width.
    MoveBoxCorner(pos, cell > 0 ? Layout(pos.Index).XOfOffset(pos.Offset) / cell : 0);
    return;
  }
  // A box can't be carried on as a stream, so it is dropped even when extending.
  if (!select || selection_.Unit() == TSelectUnit::Box) selection_.Clear();
  if (select) {
    // A new selection is anchored at the caret's old place; one already there keeps its anchor.
    if (selection_.Mode() == TSelectionMode::None) selection_.BeginStreamSelect(old);
    selection_.ExtendStreamSelect(pos);
  }
  caret_ = pos;
}

void TMOXControler::MoveBoxCorner(TLinePosition corner, int32_t column) {
  const bool active = selection_.Unit() == TSelectUnit::Box &&
                      (selection_.Mode() == TSelectionMode::Box || selection_.Selecting());
  const int32_t cell = kernel_.LineAnalyzer().CellWidth();
  if (!active) {
    const int32_t start = cell > 0 ? Layout(caret_.Index).XOfOffset(caret_.Offset) / cell : 0;
    // A new box starts at the caret, so this has to run before caret_ is changed below.
    selection_.BeginBoxSelect({caret_.Index, start});
  }
  // The column is kept even where the row is shorter. With column 20 and cells of 8, goalX_ is
  // 160; on a row of five characters the caret stops at 5 without a free cursor, while the box
  // still reaches column 20.
  boxColumn_ = std::clamp(column, 0, std::max(kernel_.GetMaxLength(), 0));
  goalX_ = boxColumn_ * cell;
  selection_.ExtendBoxSelect({corner.Index, boxColumn_});
  TMOXLineAnalyzer& layout = Layout(corner.Index);
  int32_t offset = layout.OffsetAtXClamped(goalX_);
  if (!kernel_.GetFreeCursor()) offset = std::min(offset, layout.Length());
  caret_ = {corner.Index, offset};
}

void TMOXControler::CaretStep(int32_t dx, int32_t dy, bool select, bool box) {
  BeginSelChange();
  MoveCaret(dx, dy, select, box);
  EndSelChange();
}

// Moves sideways first, then up or down from the place reached. The return for a document without
// rows comes before the brackets open, so they stay paired.
void TMOXControler::MoveCaret(int32_t dx, int32_t dy, bool select, bool box) {
  if (RowCount() == 0) return;
  BeginSelChange();
  BeginDisplayUpdate();
  const TLinePosition old = caret_;
  if (box) {
    const bool active = selection_.Unit() == TSelectUnit::Box &&
                        (selection_.Mode() == TSelectionMode::Box || selection_.Selecting());
    const int32_t cell = kernel_.LineAnalyzer().CellWidth();
    // A box in progress goes on from its own column, because the caret may have been held back by
    // a short row.
    const int32_t column = active ? boxColumn_ : (cell > 0 ? Layout(old.Index).XOfOffset(old.Offset) / cell : 0);
    const int32_t row = std::clamp(old.Index + dy, 0, LastRow());
    MoveBoxCorner({row, 0}, column + dx);
  } else {
    TLinePosition pos = old;
    bool stopped = false;
    for (int32_t i = 0; i < -dx && !stopped; ++i) pos = StepLeft(pos, stopped);
    for (int32_t i = 0; i < dx && !stopped; ++i) pos = StepRight(pos, stopped);
    // Set by sideways moves only. Going down from x 80 over a row 24 wide puts the caret at its
    // end, and the next long row brings it back to 80.
    if (dx != 0) goalX_ = Layout(pos.Index).XOfOffset(pos.Offset);
    const int32_t row = std::clamp(pos.Index + dy, 0, LastRow());
    // At the first or last row the clamp leaves the row as it was, and the caret doesn't move.
    if (row != pos.Index) {
      TMOXLineAnalyzer& layout = Layout(row);
      int32_t offset = std::max(layout.NearestOffset(goalX_), 0);
      if (!kernel_.GetFreeCursor()) offset = std::min(offset, layout.Length());
      pos = {row, offset};
    }
    FinishMotion(old, pos, select, false);
  }
  ScrollToCaret();
  EndDisplayUpdate();
  EndSelChange();
}

void TMOXControler::MoveCaretTo(TLinePosition pos, bool select) {
  BeginSelChange();
  BeginDisplayUpdate();
  const TLinePosition old = caret_;
  FinishMotion(old, pos, select, false);
  SetCaret(pos);
  ScrollToCaret();
  EndDisplayUpdate();
  EndSelChange();
}

void TMOXControler::GoTo(TLinePosition pos, bool select, bool box) {
  if (!box) {
    MoveCaretTo(pos, select);
    return;
  }
  BeginSelChange();
  BeginDisplayUpdate();
  // The select argument has no effect here: FinishMotion returns from its box branch before
  // looking at it.
  FinishMotion(caret_, pos, true, true);
  ScrollToCaret();
  EndDisplayUpdate();
  EndSelChange();
}

// From a row's start it goes to the end of the row above, not into its last word. Without a token
// analyzer it moves by one character.
void TMOXControler::CaretWordLeft(bool select, bool box) {
  TLinePosition pos = caret_;
  const TRowText row = Row(pos.Index);
  if (pos.Offset == 0) {
    if (pos.Index > 0) pos = {pos.Index - 1, Row(pos.Index - 1).Length};
  } else if (TTokenAnalyzer* words = kernel_.TokenAnalyzer()) {
    // The offset is cut to the text, since a free cursor may stand beyond it.
    words->PrevWord({pos.Index, std::min<int32_t>(pos.Offset, row.Length)}, pos);
  } else {
    pos.Offset = PrevCharOffset(row, std::min<int32_t>(pos.Offset, row.Length));
  }
  GoTo(pos, select, box);
}

void TMOXControler::CaretWordRight(bool select, bool box) {
  TLinePosition pos = caret_;
  const TRowText row = Row(pos.Index);
  // A caret in the empty space behind the text also goes to the next row's start; in the last row
  // it stays.
  if (pos.Offset >= row.Length) {
    if (pos.Index < LastRow()) pos = {pos.Index + 1, 0};
  } else if (TTokenAnalyzer* words = kernel_.TokenAnalyzer()) {
    words->NextWord(pos, pos);
  } else {
    pos.Offset = NextCharOffset(row, pos.Offset);
  }
  GoTo(pos, select, box);
}

void TMOXControler::CaretHome(bool select, bool box) { GoTo({caret_.Index, 0}, select, box); }

// The end is that of the row, so in a wrapped line it isn't the end of the logical line. CaretHome
// works by rows in the same way.
void TMOXControler::CaretEnd(bool select, bool box) { GoTo({caret_.Index, Row(caret_.Index).Length}, select, box); }

void TMOXControler::CaretTop(bool select, bool box) { GoTo({0, 0}, select, box); }

void TMOXControler::CaretBottom(bool select, bool box) {
  // Guards against a negative last row when there are no rows.
  const int32_t last = std::max(LastRow(), 0);
  GoTo({last, Row(last).Length}, select, box);
}

}  // namespace qm
