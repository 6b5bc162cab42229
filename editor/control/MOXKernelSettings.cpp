// The kernel's settings: each compares first and then does what its change requires.
#include "editor/control/MOXKernel.h"

#include <algorithm>

#include "editor/control/KernelValueRanges.h"
#include "editor/draw/ShareWorkMemory.h"

namespace qm {

// Stores each setting and does just the work its change calls for: a repaint, a new layout, or a
// full re-wrap through Reformat. Values with a range are clamped before they are compared, so
// repeating an out-of-range value costs nothing. Settings that depend on character widths are kept
// while no font is measured, and UpdateFont applies them later. The wrap switches and the return
// style live in the document's processor and are read back from there.
void TMOXKernel::SetRowMargin(TMOXMarginWidth& margin, TKernelInfo code, TMOXMarginWidth value) {
  value = kMarginRange.Clamp(value);
  if (margin == value) return;
  margin = value;
  UpdateMetrics();
  BroadcastToViews(TViewCode::LayoutChanged, 0);
  Notify(code, value);
  RepaintViews();
}

void TMOXKernel::SetTopMargin(TMOXMarginWidth value) { SetRowMargin(topMargin_, TKernelInfo::TopMargin, value); }

void TMOXKernel::SetBottomMargin(TMOXMarginWidth value) {
  SetRowMargin(bottomMargin_, TKernelInfo::BottomMargin, value);
}

void TMOXKernel::LayoutChanged() {
  BroadcastToViews(TViewCode::LayoutChanged, 0);
  RepaintViews();
}

void TMOXKernel::SetGaugeHeight(int32_t value) {
  // A negative height is ignored, not clamped to the lowest one allowed.
  if (value < 0) return;
  value = kGaugeHeightRange.Clamp(value);
  if (gaugeHeight_ == value) return;
  gaugeHeight_ = value;
  MetricsChanged();
}

void TMOXKernel::SetMargin(TMOXMarginWidth value) {
  value = kMarginRange.Clamp(value);
  if (margin_ == value) return;
  margin_ = value;
  // Only the text's left edge depends on this margin, so the row metrics need no update.
  UpdateTextLeft();
  LayoutChanged();
}

void TMOXKernel::SetShowNumber(bool value) {
  if (showNumber_ == value) return;
  showNumber_ = value;
  UpdateTextLeft();
  LayoutChanged();
}

// The row bitmap height counts the gauge even while it is hidden, so no metric changes here.
void TMOXKernel::SetShowGauge(bool value) {
  if (showGauge_ == value) return;
  showGauge_ = value;
  LayoutChanged();
}

void TMOXKernel::SetShowCaretLine(bool value) {
  if (showCaretLine_ == value) return;
  showCaretLine_ = value;
  RepaintViews();
}

void TMOXKernel::SetHideSelection(bool value) {
  if (hideSelection_ == value) return;
  hideSelection_ = value;
  RepaintViews();
}

void TMOXKernel::SetFullSelect(bool value) {
  if (fullSelect_ == value) return;
  fullSelect_ = value;
  Notify(TKernelInfo::FullSelect, value);
  RepaintViews();
}

void TMOXKernel::SetFreeCursor(bool value) {
  if (freeCursor_ == value) return;
  freeCursor_ = value;
  BroadcastToViews(TViewCode::EditEnd, 0);
}

void TMOXKernel::SetNumberStyle(TNumberStyle value) {
  if (numberStyle_ == value) return;
  numberStyle_ = value;
  // This returns early when the digit count stays the same, so the repaint below is needed to show
  // the new numbering.
  UpdateNumberWidth();
  RepaintViews();
}

void TMOXKernel::SetTabLength(int32_t value) {
  value = kTabLengthRange.Clamp(value);
  if (tabLength_ == value) return;
  tabLength_ = value;
  const int32_t old = tabWidth_;
  // Before the first UpdateFont the character width is 0, and so is this product; UpdateFont
  // computes it again from tabLength_.
  tabWidth_ = tabLength_ * charWidth_;
  NotifyIfChanged(TKernelInfo::TabWidth, old, tabWidth_);
  if (!fontSet_) return;
  // The row layout and the processor must both have the new tab width before the re-wrap, or
  // measured and wrapped rows would disagree.
  lineAnalyzer_.SetMetrics(font_.get(), cellWidth_, returnWidth_, tabWidth_);
  UpdateMetrics();
  UpdateWrapParams();
  Reformat();
}

void TMOXKernel::SetMaxLength(int32_t value) {
  value = kMaxLengthRange.Clamp(value);
  if (maxLength_ == value) return;
  maxLength_ = value;
  if (fontSet_) {
    const int32_t old = wrapWidth_;
    wrapWidth_ = maxLength_ * charWidth_;
    NotifyIfChanged(TKernelInfo::WrapWidth, old, wrapWidth_);
    UpdateMetrics();
    UpdateWrapParams();
    Reformat();
  }
  RepaintViews();
}

// The limit position is not part of the parse layout, so moving it needs a repaint but no re-wrap.
void TMOXKernel::SetLimitSize(int32_t value) {
  value = kCharacterCountRange.Clamp(value);
  if (limitSize_ == value) return;
  limitSize_ = value;
  if (fontSet_) {
    const int32_t old = limitPosition_;
    limitPosition_ = limitSize_ * charWidth_;
    NotifyIfChanged(TKernelInfo::LimitPosition, old, limitPosition_);
  }
  RepaintViews();
}

void TMOXKernel::SetMaxSize(int32_t value) {
  if (value < 1) return;
  value = std::min(value, kMaxSizeLimit);
  if (maxSize_ == value) return;
  maxSize_ = value;
  // A size of 4096 asks for (4096 + 2) * 8 = 32784 bytes. The request comes before the analyzers
  // are told of the new size and before any row is wrapped to it.
  workMemory_.Request(this, (static_cast<size_t>(maxSize_) + 2) * kWorkBytesPerUnit);
  lineAnalyzer_.SetMaxSize(maxSize_ + 1);
  if (drawAnalyzer_) drawAnalyzer_->SetMaxSize(maxSize_ + 1);
  if (!fontSet_) return;
  UpdateWrapParams();
  Reformat();
}

void TMOXKernel::SetUseRecorder(bool value) {
  if (useRecorder_ == value) return;
  useRecorder_ = value;
  // Switching off drops the recorded steps, since edits made meanwhile would leave them out of
  // step with the text.
  if (!useRecorder_) recorder_->Clear();
}

bool TMOXKernel::GetHeaderWrap() const { return document_->Processor().GetHangEnabled(); }
bool TMOXKernel::GetFooterWrap() const { return document_->Processor().GetNoEndEnabled(); }
TReturnStyle TMOXKernel::GetReturnStyle() const { return document_->Processor().GetReturnStyle(); }
bool TMOXKernel::GetWordWrap() const { return document_->Processor().GetWordWrap(); }
bool TMOXKernel::GetReturnWrap() const { return document_->Processor().GetReturnWrap(); }

void TMOXKernel::SetHeaderWrap(bool value) {
  if (GetHeaderWrap() == value) return;
  // The processor must change first, because UpdateMetrics reads the switch back to decide on the
  // two extra wrap columns.
  document_->Processor().SetHangEnabled(value);
  UpdateMetrics();
  Reformat();
}

void TMOXKernel::SetFooterWrap(bool value) {
  if (GetFooterWrap() == value) return;
  document_->Processor().SetNoEndEnabled(value);
  UpdateMetrics();
  Reformat();
}

void TMOXKernel::SetReturnStyle(TReturnStyle value) {
  if (GetReturnStyle() == value) return;
  document_->Processor().SetReturnStyle(value);
  Reformat();
}

void TMOXKernel::SetWordWrap(bool value) {
  if (GetWordWrap() == value) return;
  document_->Processor().SetWordWrap(value);
  Reformat();
}

void TMOXKernel::SetReturnWrap(bool value) {
  if (GetReturnWrap() == value) return;
  document_->Processor().SetReturnWrap(value);
  UpdateMetrics();
  Reformat();
}

// The processor was given this list's address in the constructor, so an edited list needs only a
// re-wrap, and none while the option is off.
void TMOXKernel::HeaderWordsChanged(TObject* /*sender*/) {
  if (GetHeaderWrap()) Reformat();
}

void TMOXKernel::FooterWordsChanged(TObject* /*sender*/) {
  if (GetFooterWrap()) Reformat();
}

}  // namespace qm
