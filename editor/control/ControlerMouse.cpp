// A pane's mouse input for its controller: presses, releases, the pointer shape.
#include "editor/control/ControlerMouse.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "editor/control/AutoScroller.h"
#include "editor/control/CaretControler.h"
#include "editor/control/ClickAnalyzer.h"
#include "editor/control/ControlerMousePoint.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/control/MouseSystem.h"

namespace qm {

namespace {

// Notifies once at its end when the caret or selection changed.
class TSelChange {
public:
  explicit TSelChange(TMOXControler& controler) : controler_(controler) { controler_.BeginSelChange(); }
  ~TSelChange() { controler_.EndSelChange(); }
  TSelChange(const TSelChange&) = delete;
  TSelChange& operator=(const TSelChange&) = delete;

private:
  TMOXControler& controler_;
};

}  // namespace

// The timer is only set up here; StartDragTimer turns it on. The controller, click analyzer,
// system and window are held by reference or address, so they must outlive this object.
TControlerMouse::TControlerMouse(TMOXControler& controler, TClickAnalyzer& clicks, const TMouseSystem& system,
                                 TTimerWindow& timerWindow)
    : controler_(controler), clicks_(clicks), system_(system) {
  timer_.SetInterval(1);
  timer_.SetWindow(&timerWindow);
  timer_.OnTimer = TNotifyEvent::Of<&TControlerMouse::DragTick>(this);
}

TControlerMouse::~TControlerMouse() {
  // The timer goes first because its handler is bound to this object. The caret is shown again in
  // case a drag was still running.
  timer_.SetEnabled(false);
  ShowCaretAfterDrag();
  StopOwnAutoScroll();
}

void TControlerMouse::SetAutoScroller(TAutoScroller* scroller) {
  if (scroller == autoScroller_) return;
  // Must come before the pointer changes, or the running scroll on the old scroller could no
  // longer be reached.
  StopOwnAutoScroll();
  autoScroller_ = scroller;
}

// The scroller is the kernel's, shared by its panes: it may run for another pane by now, and
// then stopping it here costs only that scroll, while leaving it would call a dead object.
void TControlerMouse::StopOwnAutoScroll() {
  // autoScrollStarted_ limits this to panes that started a scroll themselves; a pane that never
  // did leaves the shared scroller alone.
  if (autoScrollStarted_ && autoScroller_ && autoScroller_->IsActive()) autoScroller_->Stop();
  autoScrollStarted_ = false;
}

// A press starts with a fresh mode, box with Alt and stream without; a triple click or the number
// column then changes it to lines. A disabled view selects nothing and just reports the click to
// the host.
void TControlerMouse::LeftButtonDown(uint32_t keyState, bool alt, int32_t x, int32_t y) {
  TMOXKernel& kernel = controler_.Kernel();
  if (!viewEnabled_) {
    if (kernel.ClickViewHook) kernel.ClickViewHook(&controler_, x, y);
    return;
  }
  lastPoint_ = {x, y};
  selectMode_ = alt ? TMouseSelectMode::Box : TMouseSelectMode::Stream;
  // Spans the whole press, so the several selection changes a click can make are reported
  // together.
  const TSelChange bracket(controler_);
  switch (controler_.HitTest(x, y)) {
    case 1:
      TextAreaDown(keyState, x, y);
      break;
    case 2:
      NumberColumnDown(keyState, x, y);
      break;
    default:
      break;
  }
}

void TControlerMouse::TextAreaDown(uint32_t keyState, int32_t x, int32_t y) {
  TLinePosition start, end;
  // Tested before the click is counted, so a press on a hotspot takes no part in a double or
  // triple click.
  if (ctrlTracking_ && QueryHotspot(x, y, start, end)) {
    if (TMOXKernel& kernel = controler_.Kernel(); kernel.ClickHotspotHook) kernel.ClickHotspotHook(&controler_, start, end);
    return;
  }
  switch (clicks_.Click(x, y)) {
    case 0:
      SingleClick(keyState, x, y);
      break;
    case 1:
      DoubleClick(x, y);
      break;
    // The third click and those after it select the row and let a drag go on by rows.
    default:
      HideCaretForDrag();
      selectMode_ = TMouseSelectMode::Line;
      StartLineDrag(MouseRowAt(controler_, y));
      SetPointer(TMousePointer::Arrow);
      break;
  }
}

void TControlerMouse::SingleClick(uint32_t keyState, int32_t x, int32_t y) {
  // A press on selected text may be the start of a drag, so the selection has to survive it. What
  // happens is decided later: MouseMove starts the drag, or EndButton puts the caret here.
  if (controler_.Kernel().Options.UseDragDrop && InsideSelection(x, y)) {
    dragStartPending_ = true;
    pressPoint_ = {x, y};
    return;
  }
  wordSelect_ = false;
  const bool shift = (keyState & kMouseShift) != 0;
  TSelectAnalyzer& selection = controler_.Selection();
  const bool boxExists = selection.Unit() == TSelectUnit::Box && selection.Mode() == TSelectionMode::Box;
  // Shift on an existing box extends it even without Alt, from its old anchor; otherwise the
  // pressed cell is the new anchor.
  if (shift && boxExists) selectMode_ = TMouseSelectMode::Box;
  if (selectMode_ == TMouseSelectMode::Box) {
    const TLinePosition cell = MousePointToCell(controler_, x, y);
    boxAnchor_ = shift && boxExists ? selection.Anchor() : cell;
    SelectBox(boxAnchor_, cell);
  } else if (shift) {
    // Begins at the caret unless a stream selection is there to extend.
    controler_.MoveCaretTo(MousePointToPos(controler_, x, y, true), true);
  } else {
    TMOXSelectionInfo info;
    info.Caret = MousePointToPos(controler_, x, y, false);
    controler_.SetSelection(info);
  }
  dragging_ = true;
  StartDragTimer();
}

void TControlerMouse::DoubleClick(int32_t x, int32_t y) {
  // Drops the old selection at once, so that a double click which finds no word leaves none
  // behind.
  controler_.SetSelection({TSelectionMode::None, controler_.Caret(), controler_.Caret(), controler_.Caret()});
  const TLinePosition pos = MousePointToRawPos(controler_, x, y);
  const TLineRecord* record = controler_.Kernel().Document().GetLine(pos.Index);
  TTokenAnalyzer* words = controler_.Kernel().TokenAnalyzer();
  // The raw position may lie outside the text. The offset equal to the length passes, so a click
  // right behind the last character still finds a word range there. On return no drag has begun.
  if (!record || !words || pos.Offset < 0 || pos.Offset > record->Length) return;
  words->GetWordRange(pos, wordStart_, wordEnd_);
  SelectStream(wordStart_, wordEnd_);
  wordSelect_ = true;
  // With Alt the drag makes a box, from here rather than from an earlier gesture's corner.
  boxAnchor_ = MousePointToCell(controler_, x, y);
  dragging_ = true;
  StartDragTimer();
}

void TControlerMouse::NumberColumnDown(uint32_t keyState, int32_t x, int32_t y) {
  const int32_t row = MouseRowAt(controler_, y);
  TSelectAnalyzer& selection = controler_.Selection();
  // Extends by whole rows if a stream selection exists. With no selection or a box, Shift is
  // ignored and the press is treated as a plain one.
  if ((keyState & kMouseShift) && selection.Mode() == TSelectionMode::Stream) {
    HideCaretForDrag();
    selectMode_ = TMouseSelectMode::Line;
    ExtendLines(row);
    dragging_ = true;
    StartDragTimer();
    return;
  }
  pressPoint_ = {x, y};
  // The host takes a click on a line's number or on the marks beside it (a breakpoint's
  // toggle); a press that moves on to another row still selects lines.
  if (controler_.Kernel().Options.EnableNumClick) {
    // Nothing is selected yet. Releasing in the same row makes it a click for the host; moving to
    // another row makes it a line selection from pressRow_.
    numberClickPending_ = true;
    pressRow_ = row;
    return;
  }
  HideCaretForDrag();
  selectMode_ = TMouseSelectMode::Line;
  StartLineDrag(row);
}

void TControlerMouse::StartLineDrag(int32_t row) {
  controler_.Selection().BeginRowSelect(row);
  // Extending to the row it began on selects that row at once, before the mouse moves.
  ExtendLines(row);
  dragging_ = true;
  StartDragTimer();
}

void TControlerMouse::StartDragTimer() {
  // Counting starts at this press, so time left over from an earlier drag plays no part.
  scroll_.Restart(system_.TickCount());
  timer_.SetEnabled(true);
}

void TControlerMouse::LeftButtonUp(int32_t x, int32_t y) {
  lastPoint_ = {x, y};
  EndButton(x, y);
}

// When the capture is lost there is no release with coordinates, so the last point seen stands in.
// After a normal release this does nothing, because EndButton has cleared its flags.
void TControlerMouse::CaptureChanged() { EndButton(lastPoint_.X, lastPoint_.Y); }

// Ends whichever of the three states is open: a running drag, a press on the selection, or a press
// on a number. Each flag is cleared before anything is called, so a nested call from a host's
// handler doesn't run the same step twice.
void TControlerMouse::EndButton(int32_t x, int32_t y) {
  if (dragging_) {
    dragging_ = false;
    scroll_.Clear();
    timer_.SetEnabled(false);
    ShowCaretAfterDrag();
  }
  // The press never became a drag, so it counts as a simple click: the selection goes and the
  // caret is placed.
  if (dragStartPending_) {
    dragStartPending_ = false;
    TMOXSelectionInfo info;
    info.Caret = MousePointToPos(controler_, x, y, false);
    controler_.SetSelection(info);
  }
  if (numberClickPending_) {
    numberClickPending_ = false;
    // Another pane or an undo may have removed the pressed row meanwhile.
    TMOXKernel& kernel = controler_.Kernel();
    if (kernel.NumberClickHook && pressRow_ < kernel.Document().LineCount()) kernel.NumberClickHook(&controler_, pressRow_);
  }
}

void TControlerMouse::MouseMove(uint32_t keyState, bool, int32_t x, int32_t y) {
  // Holding the button over a disabled view reports every move to the host, and no state here
  // changes.
  if (!viewEnabled_ && (keyState & kMouseLeftButton)) {
    if (TMOXKernel& kernel = controler_.Kernel(); kernel.ClickViewHook) kernel.ClickViewHook(&controler_, x, y);
    return;
  }
  lastPoint_ = {x, y};
  if (numberClickPending_ && MouseRowAt(controler_, y) != pressRow_) {
    numberClickPending_ = false;
    const TSelChange bracket(controler_);
    HideCaretForDrag();
    selectMode_ = TMouseSelectMode::Line;
    // Starts at the row that was pressed, not the one under the pointer. dragging_ is set by this,
    // so the branch below extends to the pointer in the same move.
    StartLineDrag(pressRow_);
  }
  if (dragging_) {
    DragMove(x, y);
    return;
  }
  // Choosing the pointer may ask the host about hotspots, so it is done only if the point really
  // changed.
  if (!(hover_ == TPoint{x, y})) {
    hover_ = {x, y};
    SetPointer(PointerAt(x, y));
  }
  // Either direction alone is enough. The differences are taken in 64 bits so that extreme
  // coordinates can't overflow.
  if (dragStartPending_ && (std::abs(int64_t{x} - pressPoint_.X) >= kDragStartDistance ||
                            std::abs(int64_t{y} - pressPoint_.Y) >= kDragStartDistance)) {
    // The drag runs a nested loop that swallows the button-up: nothing may stay pending.
    dragStartPending_ = false;
    if (OnStartDrag) OnStartDrag(&controler_);
  }
}

bool TControlerMouse::MiddleButtonDown(int32_t x, int32_t y) {
  TMOXKernel& kernel = controler_.Kernel();
  // False lets the caller treat the button in another way. Where everything already fits, the
  // result is true and no scroll starts.
  if (!kernel.Options.AutoScroll || !autoScroller_) return false;
  const bool vert = kernel.Document().LineCount() > controler_.RowsPerPage();
  const bool horz = controler_.ColumnsPerPage() < kernel.GetMaxLength();
  if (!vert && !horz) return true;
  autoScroller_->Start(x, y, vert, horz, TAutoScrollEvent::Of<&TControlerMouse::AutoScroll>(this));
  // Records that the scroller now holds a callback to this object, which StopOwnAutoScroll relies
  // on.
  autoScrollStarted_ = true;
  return true;
}

// The left column stays within the column limit, as the scroll bar keeps it.
void TControlerMouse::AutoScroll(TObject*, int32_t horzSteps, int32_t vertSteps) {
  const int64_t lastColumn = std::max<int64_t>(int64_t{controler_.Kernel().GetMaxLength()} - 1, 0);
  // From column 3, ten steps left give 0, so the scroll below is by -3. The sum is made in 64 bits
  // before clamping.
  const int64_t left = std::clamp<int64_t>(int64_t{controler_.LeftColumn()} + horzSteps, 0, lastColumn);
  const int64_t top = std::clamp<int64_t>(int64_t{controler_.TopRow()} + vertSteps, 0, INT32_MAX);
  // Puts both directions into one display update.
  controler_.BeginDisplayUpdate();
  if (horzSteps != 0) controler_.ScrollBy(static_cast<int32_t>(left - controler_.LeftColumn()), 0);
  controler_.SetTopRow(static_cast<int32_t>(top));
  controler_.EndDisplayUpdate();
}

bool TControlerMouse::QueryHotspot(int32_t x, int32_t y, TLinePosition& start, TLinePosition& end) {
  TMOXKernel& kernel = controler_.Kernel();
  // Stays false without a hook. The hook fills start and end, so they mean something only when the
  // result is true.
  bool hotspot = false;
  if (kernel.HotspotQueryHook) kernel.HotspotQueryHook(&controler_, x, y, hotspot, start, end);
  return hotspot;
}

// A box is never dragged: its corners' stream range would carry other text than the box shows.
bool TControlerMouse::InsideSelection(int32_t x, int32_t y) {
  TSelectAnalyzer& selection = controler_.Selection();
  if (selection.Mode() != TSelectionMode::Stream || !selection.HasSelection()) return false;
  TLinePosition start, end;
  selection.GetRange(start, end);
  const TLinePosition pos = MousePointToPos(controler_, x, y, true);
  // The end is excluded: with a selection from 2 to 5 in one row, offsets 2 to 4 are inside, and a
  // press at 5 places the caret.
  return CompareLinePosition(start, pos) <= 0 && CompareLinePosition(pos, end) < 0;
}

TMousePointer TControlerMouse::PointerAt(int32_t x, int32_t y) {
  if (controler_.HitTest(x, y) != 1) return TMousePointer::Default;
  TLinePosition start, end;
  // A hotspot wins over selected text, in the same order in which TextAreaDown handles a press.
  if (ctrlTracking_ && QueryHotspot(x, y, start, end)) return TMousePointer::Hand;
  if (controler_.Kernel().Options.UseDragDrop && InsideSelection(x, y)) return TMousePointer::Arrow;
  return TMousePointer::IBeam;
}

void TControlerMouse::ChoosePointer(int32_t x, int32_t y) { SetPointer(PointerAt(x, y)); }

void TControlerMouse::SetPointer(TMousePointer pointer) {
  if (pointer == pointer_) return;
  // Stored before the event, so a handler that reads the pointer gets the new one.
  pointer_ = pointer;
  if (OnPointerChanged) OnPointerChanged(this);
}

void TControlerMouse::HideCaretForDrag() {
  // A second call during the same drag does nothing, so each Hide is matched by one Show.
  if (hiddenCaret_ || !controler_.CaretControler()) return;
  hiddenCaret_ = controler_.CaretControler();
  hiddenCaret_->Hide();
}

void TControlerMouse::ShowCaretAfterDrag() {
  // Where it was hidden, even when the pane has taken its caret back meanwhile.
  if (hiddenCaret_) hiddenCaret_->Show();
  // Forgetting the caret makes a repeated call harmless, as when the destructor runs after a
  // finished drag.
  hiddenCaret_ = nullptr;
}

}  // namespace qm
