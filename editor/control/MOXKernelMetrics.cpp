// The kernel's pixel metrics: measured from the font and passed on to the row layout, the row
// breaker, the drawers and the views.
#include "editor/control/MOXKernel.h"

#include <algorithm>

namespace qm {

// Derives the pixel metrics from the font and spreads them to everything that measures or paints
// rows. UpdateFont is the root: it measures, tells listeners what changed, feeds the row layout
// and the parse processor, re-wraps the text and then informs the views. Until it has run for the
// current font, fontSet_ is false and UpdateMetrics and UpdateWrapParams do nothing.
void TMOXKernel::NotifyIfChanged(TKernelInfo code, int32_t oldValue, int32_t newValue) {
  if (oldValue != newValue) Notify(code, newValue);
}

void TMOXKernel::SetFont(std::unique_ptr<TKernelFont> font) {
  // The row layout and the row breaker hold the old source until the next UpdateFont.
  lineAnalyzer_.SetMetrics(nullptr, cellWidth_, returnWidth_, tabWidth_);
  TParseLayout layout = document_->Processor().GetLayout();
  layout.Widths = nullptr;
  document_->Processor().SetLayout(layout);
  // The assignment destroys the old font, which is why both borrowed pointers to it were cleared
  // first.
  font_ = std::move(font);
  fontSet_ = false;
}

void TMOXKernel::SetEmulationKey(const std::string& key) {
  emulationKey_ = key;
  UpdateFont();
}

void TMOXKernel::GetCharWidths(int32_t count, const char16_t* chars, int32_t* widths) {
  for (int32_t i = 0; i < count; ++i) widths[i] = GetCharWidth(chars[i]);
}

int32_t TMOXKernel::GetCharWidth(char16_t ch) { return font_ ? font_->GetCharWidth(ch) : 0; }

void TMOXKernel::UpdateFont() {
  if (!font_) return;
  font_->Apply(emulationKey_);
  fontSet_ = true;

  // The old values are kept so that all metrics can be replaced before anyone is told. A listener
  // that asks back through GetKernelInfo then sees one consistent set.
  const int32_t oldLineHeight = lineHeight_, oldCharWidth = charWidth_, oldCell = cellWidth_,
                oldReturn = returnWidth_, oldWrap = wrapWidth_, oldTab = tabWidth_, oldMax = maxCharWidth_,
                oldLimit = limitPosition_;

  const TKernelFontMetrics metrics = font_->Metrics();
  lineHeight_ = std::max(metrics.LineHeight, 1);
  charWidth_ = metrics.AverageWidth > 0 ? metrics.AverageWidth : 1;
  maxCharWidth_ = metrics.MaxWidth > 0 ? metrics.MaxWidth : 1;
  cellWidth_ = charWidth_;
  returnWidth_ = charWidth_;
  // With an average width of 8 and the default settings, the wrap width is 80 * 8 = 640, the tab
  // width 4 * 8 = 32 and the limit position 640.
  wrapWidth_ = maxLength_ * charWidth_;
  tabWidth_ = tabLength_ * charWidth_;
  limitPosition_ = charWidth_ * limitSize_;
  blankWidth_ = font_->GetCharWidth(u' ');

  NotifyIfChanged(TKernelInfo::LineHeight, oldLineHeight, lineHeight_);
  NotifyIfChanged(TKernelInfo::CharWidth, oldCharWidth, charWidth_);
  NotifyIfChanged(TKernelInfo::CellWidth, oldCell, cellWidth_);
  NotifyIfChanged(TKernelInfo::WrapWidth, oldWrap, wrapWidth_);
  NotifyIfChanged(TKernelInfo::ReturnWidth, oldReturn, returnWidth_);
  NotifyIfChanged(TKernelInfo::TabWidth, oldTab, tabWidth_);
  NotifyIfChanged(TKernelInfo::MaxCharWidth, oldMax, maxCharWidth_);
  NotifyIfChanged(TKernelInfo::LimitPosition, oldLimit, limitPosition_);

  lineAnalyzer_.SetMetrics(font_.get(), cellWidth_, returnWidth_, tabWidth_);
  UpdateMetrics();
  UpdateWrapParams();
  // Rows are wrapped with the new widths before the views hear of the font, so they do not lay out
  // old rows.
  Reformat();
  BroadcastToViews(TViewCode::FontChanged, 0);
  BroadcastToViews(TViewCode::LayoutChanged, 0);
  Notify(TKernelInfo::Font, font_->Handle());
}

void TMOXKernel::UpdateMetrics() {
  if (!fontSet_) return;
  const int32_t oldNumberWidth = numberWidth_;
  numberWidth_ = numberDraw_ ? numberDraw_->ColumnWidth(numberDigits_) : 0;
  rowHeight_ = lineHeight_ + topMargin_ + bottomMargin_;
  // The bitmap serves both text rows and the gauge. A line height of 16 with margins 2 and 3 gives
  // rows of 21, and a gauge of 30 would make the bitmap 30 high.
  rowBitmapHeight_ = std::max(rowHeight_, gaugeHeight_);
  UpdateWrapColumn();
  if (numberWidth_ != oldNumberWidth) UpdateTextLeft();
}

void TMOXKernel::MetricsChanged() {
  UpdateMetrics();
  LayoutChanged();
}

void TMOXKernel::UpdateNumberWidth() {
  const int32_t count = numberStyle_ == TNumberStyle::nsWordPro ? document_->LineCount()
                                                                 : document_->LogicalLineCount() + 1;
  // A digit count of 2 is raised to 4 while 5 stays 5, so the column keeps its width as a short
  // document grows.
  const int32_t digits = std::max(numberDraw_ ? numberDraw_->DigitCount(count) : 0, kMinNumberDigits);
  // This runs on every LinesChanged, so an unchanged digit count must not cost a new layout.
  if (digits == numberDigits_) return;
  numberDigits_ = digits;
  MetricsChanged();
}

void TMOXKernel::UpdateWrapColumn() {
  const int32_t old = wrapColumn_;
  // Either wrap option adds two columns, so 80 becomes 82; both together still add two.
  wrapColumn_ = maxLength_ + (GetHeaderWrap() || GetFooterWrap() ? 2 : 0);
  NotifyIfChanged(TKernelInfo::WrapColumn, old, wrapColumn_);
}

void TMOXKernel::UpdateTextLeft() {
  textLeft_ = margin_ + (showNumber_ ? numberWidth_ : 0);
  Notify(TKernelInfo::TextLeft, textLeft_);
}

// Only hands the values to the processor; its callers follow it with Reformat to re-wrap the
// existing lines.
void TMOXKernel::UpdateWrapParams() {
  if (!fontSet_) return;
  TParseLayout layout;
  layout.Widths = font_.get();
  layout.WrapWidth = wrapWidth_;
  layout.CellWidth = cellWidth_;
  layout.TabWidth = tabWidth_;
  layout.ReturnWidth = returnWidth_;
  layout.MaxChars = maxSize_;
  document_->Processor().SetLayout(layout);
}

void TMOXKernel::Reformat() {
  if (Loading()) return;
  // The rebuild reports every line whose row count changed: the panes repaint once, after all.
  BeginUpdate();
  try {
    document_->Rebuild();
  } catch (...) {
    // Without this a failed rebuild would leave the nesting raised, and the views would never get
    // their UpdateEnd.
    EndUpdate();
    throw;
  }
  EndUpdate();
  BroadcastToViews(TViewCode::Reformatted, 0);
}

}  // namespace qm
