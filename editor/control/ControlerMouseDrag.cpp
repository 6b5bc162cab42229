// A pane's mouse input for its controller: the selection following the pointer during a button
// drag, and the drag timer that scrolls while the pointer is beyond the text.
#include "editor/control/ControlerMouse.h"

#include <algorithm>

#include "editor/control/ControlerMousePoint.h"
#include "editor/control/DragScroll.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/control/MouseSystem.h"

namespace qm {

void TControlerMouse::DragMove(int32_t x, int32_t y) {
  const TMouseOutside outside = MouseOutsideDistance(controler_, x, y);
  const bool lines = selectMode_ == TMouseSelectMode::Line;
  scroll_.Horz().SetSpeed(lines ? 0 : DragScrollSpeed(outside.Horz));
  scroll_.Vert().SetSpeed(DragScrollSpeed(outside.Vert));
  if (outside.Vert != 0 || (!lines && outside.Horz != 0)) return;
  controler_.BeginSelChange();
  FollowPointer(x, y);
  controler_.EndSelChange();
}

void TControlerMouse::FollowPointer(int32_t x, int32_t y) {
  if (selectMode_ == TMouseSelectMode::Line)
    ExtendLines(MouseRowAt(controler_, y));
  else if (selectMode_ == TMouseSelectMode::Box)
    SelectBox(boxAnchor_, MousePointToCell(controler_, x, y));
  else if (wordSelect_)
    ExtendByWords(x, y);
  else
    controler_.MoveCaretTo(MousePointToPos(controler_, x, y, true), true);
}

// Before the double-clicked word the selection runs from its end back to the start of the word
// under the pointer; from it on, from its start to the end of the word under the pointer.
void TControlerMouse::ExtendByWords(int32_t x, int32_t y) {
  TTokenAnalyzer* words = controler_.Kernel().TokenAnalyzer();
  if (!words) return;
  TLinePosition start, end;
  const TLinePosition pos = MousePointToPos(controler_, x, y, true);
  words->GetWordRange(pos, start, end);
  if (CompareLinePosition(pos, wordStart_) < 0)
    SelectStream(wordEnd_, start);
  else
    SelectStream(wordStart_, end);
}

void TControlerMouse::ExtendLines(int32_t row) {
  TSelectAnalyzer& selection = controler_.Selection();
  selection.ExtendRowSelect(row);
  TLinePosition active;
  selection.GetActiveEnd(active);
  PlaceCaretKeepingSelection(active);
}

void TControlerMouse::SelectBox(TLinePosition anchor, TLinePosition corner) {
  controler_.SetSelection({TSelectionMode::Box, corner, anchor, corner});
}

// A stream selection never ends past a line end, even with the free caret; the word range kept
// from the double click may have lost its text to another pane or an undo since.
void TControlerMouse::SelectStream(TLinePosition anchor, TLinePosition end) {
  anchor = MouseClampToText(controler_, anchor);
  end = MouseClampToText(controler_, end);
  controler_.SetSelection({TSelectionMode::Stream, end, anchor, end});
}

// The controller places its caret only by clearing the selection, so the selection is put back.
void TControlerMouse::PlaceCaretKeepingSelection(TLinePosition pos) {
  TSelectAnalyzer& selection = controler_.Selection();
  TSelectAnalyzer kept;
  kept.Assign(selection);
  controler_.BeginDisplayUpdate();
  TMOXSelectionInfo info;
  info.Caret = pos;
  controler_.SetSelection(info);
  selection.Assign(kept);
  if (selection.Mode() != TSelectionMode::None) selection.NotifyRange();
  controler_.EndDisplayUpdate();
}

void TControlerMouse::DragScrollTick() {
  const TScrollSteps steps = scroll_.Tick(system_.TickCount());
  bool opened = false;
  // A running smooth scroll finishes first; its steps are not taken twice.
  if (steps.Any() && !controler_.SmoothScrolling()) {
    opened = true;
    controler_.BeginDisplayUpdate();
    ScrollBySteps(steps);
  }
  if (scroll_.Moving()) {
    int32_t x = lastPoint_.X, y = lastPoint_.Y;
    ClampIntoText(controler_, x, y);
    controler_.BeginSelChange();
    FollowPointer(x, y);
    controler_.EndSelChange();
  }
  if (opened) controler_.EndDisplayUpdate();
}

void TControlerMouse::LineDragScrollTick() {
  scroll_.Horz().SetSpeed(0);
  DragScrollTick();
}

void TControlerMouse::DragTick(TObject*) {
  if (selectMode_ == TMouseSelectMode::Line)
    LineDragScrollTick();
  else
    DragScrollTick();
}

// Never past the place where the last row and column are wholly in view; a view scrolled
// beyond it already moves from where it stands, not by a jump to that place.
void TControlerMouse::ScrollBySteps(const TScrollSteps& steps) {
  TMOXKernel& kernel = controler_.Kernel();
  if (steps.Horz != 0) {
    const int64_t now = controler_.LeftColumn();
    const int64_t last = std::max<int64_t>({int64_t{kernel.GetMaxLength()} - controler_.ColumnsPerPage(), 0, now});
    const int64_t left = std::clamp<int64_t>(now + steps.Horz, 0, last);
    controler_.ScrollBy(static_cast<int32_t>(left - now), 0);
  }
  if (steps.Vert != 0) {
    const int64_t now = controler_.TopRow();
    const int64_t last = std::max<int64_t>({int64_t{kernel.Document().LineCount()} - controler_.RowsPerPage(), 0, now});
    controler_.SetTopRow(static_cast<int32_t>(std::clamp<int64_t>(now + steps.Vert, 0, last)));
  }
}

}  // namespace qm
