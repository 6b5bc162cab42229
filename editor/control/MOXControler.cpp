// The controller's life with its kernel: registration, the kernel's view codes, the brackets,
// the pane's layout and the wheel.
#include "editor/control/MOXControler.h"

#include <algorithm>

#include "editor/control/ControlerSmoothScroll.h"
#include "editor/control/EditorServices.h"
#include "editor/control/MOXKernel.h"
#include "editor/document/SurrogatePair.h"

namespace qm {

// The stepper pointer borrows the scroll object that smoothScroll_ owns; without a thread both
// stay null. The selection gets its document before the view is added, so a code from the kernel
// finds it ready.
TMOXControler::TMOXControler(TMOXKernel& kernel) : kernel_(kernel) {
  if (TEditorServices::Initialized()) {
    if (TSmoothScrollThread* thread = TEditorServices::Current().AcquireSmoothScrollThread()) {
      smoothScroll_ = std::make_unique<TControlerSmoothScroll>(*this, *thread);
      stepper_ = smoothScroll_.get();
    }
  }
  selection_.SetDocument(&kernel_.Document());
  kernel_.AddView(TViewHandler::Of<&TMOXControler::OnView>(this));
}

TMOXControler::~TMOXControler() {
  // Built from the same method and object as in the constructor, so that it names the same
  // registration.
  kernel_.RemoveView(TViewHandler::Of<&TMOXControler::OnView>(this));
  HideCaret();
  // Before the reference goes: the last one frees the thread the scroll is known to.
  smoothScroll_.reset();
  if (TEditorServices::Initialized()) TEditorServices::Current().ReleaseSmoothScrollThread();
}

void TMOXControler::OnView(TViewCode code, intptr_t value) {
  // Before the display hears: it repaints the rows of the new layout.
  if (code == TViewCode::LayoutChanged || code == TViewCode::FontChanged) Relayout();
  DisplayView(code, value);
  switch (code) {
    case TViewCode::LinesChanged: {
      const TDPUpdateLine& change = UpdateLineOf(value);
      selection_.Reset();
      AdjustCaretAfterChange(change.Index, change.OldCount, change.NewCount);
      break;
    }
    case TViewCode::DocClearStart:
      // Comes before the zeros below: the jump to the scroll's end sets a position, which would
      // otherwise overwrite them.
      FinishSmoothScroll();
      selection_.Reset();
      caret_ = {};
      goalX_ = 0;
      topRow_ = leftColumn_ = 0;
      break;
    default:
      break;
  }
}

// Keeps the caret on its text when rows index..index+oldCount-1 become newCount rows. A change
// wholly above shifts it: one row at 5 becoming three moves a caret on row 10 to 12. If its own
// row vanished, it goes to the last replacement row: four rows at 5 becoming two move a caret on
// row 8 to 6. With no replacement rows it lands on the row before the change, or row 0.
void TMOXControler::AdjustCaretAfterChange(int32_t index, int32_t oldCount, int32_t newCount) {
  bool moved = false;
  if (index + oldCount <= caret_.Index && oldCount != newCount) {
    caret_.Index += newCount - oldCount;
    moved = true;
  } else if (index <= caret_.Index && newCount < oldCount && caret_.Index >= index + newCount) {
    caret_.Index = std::max(index + newCount - 1, 0);
    moved = true;
  }
  // The inner max keeps the upper bound at 0 when there are no rows, since clamp needs low <=
  // high.
  caret_.Index = std::clamp(caret_.Index, 0, std::max(LastRow(), 0));
  const TRowText row = Row(caret_.Index);
  // A caret whose row number changed takes its offset anew from the goal x, cut to the row's
  // length; otherwise the old offset stands.
  if (moved) caret_.Offset = std::min(Layout(caret_.Index).OffsetAtXClamped(goalX_), row.Length);
  // Another pane's edit of this row may leave the caret past its text or inside a pair.
  if (!kernel_.GetFreeCursor()) caret_.Offset = std::min(caret_.Offset, row.Length);
  if (SplitsSurrogatePair(row.Text, row.Length, caret_.Offset)) --caret_.Offset;
}

bool TMOXControler::CanOperate() const {
  // A running smooth scroll also blocks operations, and through CanEdit every edit that asks it.
  return !kernel_.Loading() && !kernel_.Document().Loading() && !(stepper_ && stepper_->Busy());
}

bool TMOXControler::CanEdit() const { return CanOperate() && !kernel_.Options.WriteProtect; }

void TMOXControler::BeginSelChange() {
  // Inner brackets leave the snapshot alone, so the outermost End compares with the state before
  // the whole group.
  if (selChangeNesting_++ == 0) savedSelection_ = CurrentSelection();
}

void TMOXControler::EndSelChange() {
  // An End without a Begin is ignored instead of driving the count below zero.
  if (selChangeNesting_ == 0 || --selChangeNesting_ > 0) return;
  // Compares states, not events: a selection that changed and came back raises nothing. Without a
  // selection both ends equal the caret, so a plain caret motion counts as a change.
  if (!(CurrentSelection() == savedSelection_) && OnSelectionChanged) OnSelectionChanged(this);
}

void TMOXControler::BeginCaretKeep() {
  if (caretKeepNesting_++ == 0) savedGoalX_ = goalX_;
}

void TMOXControler::EndCaretKeep() {
  if (caretKeepNesting_ == 0 || --caretKeepNesting_ > 0) return;
  // Undoes what SetCaret did to the goal x inside the bracket; the caret itself stays where it was
  // moved.
  goalX_ = savedGoalX_;
}

void TMOXControler::Relayout() {
  const int32_t rows = rowsPerPage_, columns = columnsPerPage_;
  // Same client size, new kernel metrics; the page size saved above shows whether the scroll bars
  // need to hear of it.
  UpdateLayout(clientWidth_, clientHeight_);
  if ((rows != rowsPerPage_ || columns != columnsPerPage_) && OnScrolled) OnScrolled(this);
}

// Gauge and number column are cut to the client area first, so the text rectangle never has a
// negative size. The gauge starts right of the number column and the number column below the
// gauge; their shared corner belongs to neither.
void TMOXControler::UpdateLayout(int32_t clientWidth, int32_t clientHeight) {
  const int32_t width = std::max(clientWidth, 0);
  const int32_t height = std::max(clientHeight, 0);
  clientWidth_ = width;
  clientHeight_ = height;
  const int32_t gauge = kernel_.GetShowGauge() ? std::min(kernel_.GetGaugeHeight(), height) : 0;
  const int32_t number = kernel_.GetShowNumber() ? std::min(kernel_.NumberWidth(), width) : 0;
  gaugeRect_ = gauge > 0 ? TPaneRect{number, 0, width, gauge} : TPaneRect{};
  numberRect_ = number > 0 ? TPaneRect{0, gauge, number, height} : TPaneRect{};
  textRect_ = {number, gauge, width, height};
  const int32_t charWidth = kernel_.CharWidth();
  const int32_t rowHeight = kernel_.RowHeight();
  const int32_t textWidth = textRect_.Right - textRect_.Left;
  const int32_t textHeight = textRect_.Bottom - textRect_.Top;
  // Zero metrics or an empty area give 0 columns rather than a division by zero.
  columnsPerPage_ = charWidth > 0 && textWidth > 0 ? textWidth / charWidth : 0;
  // Rows are painted and the caret placed a row height apart, so the page counts the same.
  rowsPerPage_ = rowHeight > 0 && textHeight > 0 ? textHeight / rowHeight : 0;
  // Rounds up where the page rounds down: a text height of 580 with rows of 16 gives 36 whole rows
  // and 37 tracked ones.
  trackedRows_ = rowHeight > 0 && textHeight > 0 ? (textHeight + rowHeight - 1) / rowHeight : 0;
  updateDraw_.SetRowCount(rowsPerPage_, trackedRows_);
}

// Collects fine wheel deltas into whole notches. Three deltas of 100 make 100 (no notch), then 200
// (one notch, 80 left), then 180 (one notch, 60 left). Both flags together multiply by 8, in 64
// bits so that a large delta cannot overflow.
void TMOXControler::Wheel(int32_t delta, bool fast, bool twice, int32_t rowsPerNotch) {
  int64_t amount = twice ? int64_t{delta} * 2 : delta;
  if (fast) amount *= 4;
  // A turn in the other direction starts afresh instead of first working off the old remainder.
  if ((amount < 0) != (wheelAccumulator_ < 0)) wheelAccumulator_ = 0;
  const int64_t sum = std::clamp<int64_t>(wheelAccumulator_ + amount, INT32_MIN, INT32_MAX);
  const int64_t notches = sum / kWheelNotch;
  // Division truncates towards zero, so the remainder keeps the sign of the motion: -200 gives one
  // notch up in the count's negative sense and leaves -80.
  wheelAccumulator_ = static_cast<int32_t>(sum - notches * kWheelNotch);
  if (notches == 0) return;
  const int64_t rows = notches * std::max(rowsPerNotch > 0 ? rowsPerNotch : kernel_.Options.WheelScrollCount, 1);
  // Subtracted because a positive delta goes towards the top: two notches of 3 rows take top row
  // 10 to 4.
  SetTopRow(static_cast<int32_t>(std::clamp<int64_t>(topRow_ - rows, INT32_MIN, INT32_MAX)));
}

TMOXSelectionInfo TMOXControler::CurrentSelection() {
  TMOXSelectionInfo info;
  GetSelection(info);
  return info;
}

void TMOXControler::GetSelection(TMOXSelectionInfo& info) {
  info.Mode = selection_.Mode();
  info.Caret = caret_;
  if (info.Mode == TSelectionMode::None) {
    info.SelStart = info.SelEnd = caret_;
    return;
  }
  selection_.GetRange(info.SelStart, info.SelEnd);
}

TMOXDocument& TMOXControler::Doc() { return kernel_.Document(); }

// The analyzer is the kernel's and is moved to the row here, so finish with one result before
// asking for another row.
TMOXLineAnalyzer& TMOXControler::Layout(int32_t row) {
  TMOXLineAnalyzer& layout = kernel_.LineAnalyzer();
  layout.LocateRow(row);
  return layout;
}

TMOXControler::TRowText TMOXControler::Row(int32_t row) {
  const TLineRecord* record = Doc().GetLine(row);
  // A missing row reads as empty with the end-of-document kind, which also stops the walks over
  // continued rows.
  if (!record) return {};
  return {record->Text, record->Length, record->EndKind};
}

int32_t TMOXControler::RowCount() { return Doc().LineCount(); }

TLinePosition TMOXControler::Moved(TLinePosition pos, int32_t delta) {
  TLinePosition moved = pos;
  Doc().MovePosition(pos, delta, moved);
  return moved;
}

void TMOXControler::SetCaret(TLinePosition pos) {
  caret_ = pos;
  // A row outside the document leaves the goal x as it was, as there is no layout to measure.
  if (pos.Index >= 0 && pos.Index < RowCount()) goalX_ = Layout(pos.Index).XOfOffset(pos.Offset);
}

// Sums the lengths of the wrapped rows before the position. With rows 4 and 5 of 80 units each
// continued, {6, 10} becomes {4, 170}; PositionOf takes it back the same way.
TEditPlace TMOXControler::PlaceOf(TLinePosition pos) {
  const int32_t first = FirstRowOfLine(pos.Index);
  int64_t offset = pos.Offset;
  for (int32_t row = first; row < pos.Index; ++row) offset += Row(row).Length;
  return {first, static_cast<int32_t>(std::min<int64_t>(offset, INT32_MAX))};
}

TLinePosition TMOXControler::PositionOf(const TEditPlace& place) {
  TLinePosition pos{place.Line, place.Offset};
  const int32_t last = LastRow();
  // Walk the wrapped rows of the logical line while the offset lies past this row.
  while (pos.Index < last) {
    const TRowText row = Row(pos.Index);
    // An offset equal to the length of a continued row goes to the start of the next one. On the
    // line's last row any excess stays in the offset.
    if (row.EndKind != kEndContinued || pos.Offset < row.Length) break;
    pos.Offset -= row.Length;
    ++pos.Index;
  }
  return pos;
}

int32_t TMOXControler::FirstRowOfLine(int32_t row) {
  while (row > 0 && Row(row - 1).EndKind == kEndContinued) --row;
  return row;
}

}  // namespace qm
