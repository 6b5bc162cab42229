// The caret's display: where the caret controller shows it, its style, its hiding during
// display updates, and the steps of a smooth scroll that move the picture under it.
#include <algorithm>

#include "editor/control/ControlerEditBracket.h"
#include "editor/control/ControlerSmoothScroll.h"

namespace qm {

void TMOXControler::SetCaretControler(TCaretControler* caret) {
  if (caret == caretControler_) return;
  HideCaret();
  caretControler_ = caret;
  if (displayNesting_ == 0) PlaceCaret();
}

void TMOXControler::HideCaret() {
  if (!caretShown_) return;
  caretShown_ = false;
  if (caretControler_) caretControler_->Hide();
}

void TMOXControler::SetInputMode(TInputMode mode) {
  if (mode == inputMode_) return;
  inputMode_ = mode;
  UpdateCaretStyle();
}

void TMOXControler::UpdateCaretStyle() {
  if (!caretControler_) return;
  if (selection_.Mode() != TSelectionMode::None)
    caretControler_->SetStyle(TCaretStyle::Thin);
  else
    caretControler_->SetStyle(inputMode_ == TInputMode::Overwrite ? TCaretStyle::Overwrite : TCaretStyle::Insert);
}

int32_t TMOXControler::CaretPixelX() {
  // 64-bit: a far column limit times the cell width need not fit in 32 bits.
  const int64_t shift = int64_t{leftColumn_} * kernel_.CharWidth();
  const int64_t x = selection_.Mode() == TSelectionMode::Box
                        ? int64_t{boxColumn_} * kernel_.LineAnalyzer().CellWidth()
                        : int64_t{Layout(caret_.Index).XOfOffset(caret_.Offset)};
  return static_cast<int32_t>(std::clamp<int64_t>(x - shift, INT32_MIN, INT32_MAX));
}

void TMOXControler::LocateCaret() {
  const int32_t rowHeight = kernel_.RowHeight();
  caretVisible_ = false;
  gaugeCaretColumn_ = -1;
  if (caret_.Index >= 0 && caret_.Index < RowCount()) {
    const int32_t x = CaretPixelX();
    const int32_t y = (caret_.Index - topRow_) * rowHeight;
    caretVisible_ = x >= 0 && y >= 0 && y < rowHeight * rowsPerPage_;
    // While a smooth scroll stands between rows the caret rides with the text it belongs to.
    caretPoint_ = {textRect_.Left + x + scrollOffsetX_, textRect_.Top + y + scrollOffsetY_};
    const int32_t cell = kernel_.LineAnalyzer().CellWidth();
    if (caretVisible_ && kernel_.GetShowGauge() && cell > 0) gaugeCaretColumn_ = x / cell;
  }
}

void TMOXControler::PlaceCaret() {
  LocateCaret();
  if (!caretControler_) return;
  const int32_t rowHeight = kernel_.RowHeight();
  caretControler_->SetLineHeight(rowHeight);
  caretControler_->SetCharWidth(kernel_.LineAnalyzer().CellWidth());
  caretControler_->SetTopMargin(kernel_.GetTopMargin());
  caretControler_->SetBottomMargin(kernel_.GetBottomMargin());
  UpdateCaretStyle();
  if (!caretVisible_) {
    HideCaret();
    return;
  }
  caretControler_->SetPos(caretPoint_.X, caretPoint_.Y);
  if (!caretShown_) {
    caretShown_ = true;
    caretControler_->Show();
  }
}

void TMOXControler::FinishSmoothScroll() {
  if (stepper_ && stepper_->Busy()) stepper_->Finish();
}

void TMOXControler::SmoothStep(int32_t dx, int32_t dy) {
  if (!smoothScroll_) return;
  const TSmoothScrollManager& manager = smoothScroll_->Manager();
  // Inside a display update (a scroll finished by a new request) the update's end shows it.
  const bool updating = displayNesting_ > 0;
  if (!updating) HideCaret();
  const int32_t top = std::clamp(manager.TopRow(), 0, std::max(LastRow(), 0));
  const int32_t left = std::max(manager.LeftColumn(), 0);
  const bool moved = top != topRow_ || left != leftColumn_;
  topRow_ = top;
  leftColumn_ = left;
  scrollOffsetX_ = manager.HorzRemainder();
  scrollOffsetY_ = manager.VertRemainder();
  if (OnSmoothStepped) OnSmoothStepped(this, dx, dy);
  if (moved && OnScrolled) OnScrolled(this);
  if (!updating) PlaceCaret();
}

}  // namespace qm
