// A kernel's font on the process's font width tables.
#include "editor/window/FontTableKernelFont.h"

#include <algorithm>

#include "editor/control/MOXKernel.h"

namespace qm {

// Connects a kernel to a shared width table. SetLogFont stores the plain font and has the kernel
// update; Apply takes the table for that font and an emulation key and selects the table's font
// into a private canvas, which then serves the metrics and width queries. While there is no table,
// the handle and widths are 0 and the width table is null.
TFontTableKernelFont::TFontTableKernelFont(TMOXKernel& kernel, TFontInfoManager& manager)
    : kernel_(kernel), tables_(manager), device_(1, 1, QImage::Format_ARGB32) {
  canvas_ = std::make_unique<TCanvas>(device_);
}

TFontTableKernelFont& TFontTableKernelFont::Install(TMOXKernel& kernel, TFontInfoManager& manager) {
  std::unique_ptr<TFontTableKernelFont> font(new TFontTableKernelFont(kernel, manager));
  // Taken before the move, which leaves the pointer empty.
  TFontTableKernelFont& result = *font;
  kernel.SetFont(std::move(font));
  return result;
}

bool TFontTableKernelFont::SetLogFont(const TLogFont& font) {
  TLogFont normal = font;
  normal.Weight = FW_NORMAL;
  normal.Italic = normal.Underline = normal.StrikeOut = 0;
  // While the kernel has no font set, even an equal font goes through, or a first request matching
  // the initial logFont_ would be dropped.
  if (kernel_.FontSet() && SameLogFont(normal, logFont_)) return false;
  // Stored before the kernel updates, because Apply reads it.
  logFont_ = normal;
  kernel_.UpdateFont();
  return true;
}

void TFontTableKernelFont::SetEmulation(TEmulationSetup setup) { tables_.SetEmulation(std::move(setup)); }

void TFontTableKernelFont::Apply(const std::string& emulationKey) {
  tables_.SetFont(logFont_, emulationKey);
  // The width queries hand this canvas to the table, so it must carry the table's font.
  canvas_->SetFont(tables_.Table()->Font());
}

TKernelFontMetrics TFontTableKernelFont::Metrics() {
  const TTextMetric metric = canvas_->GetTextMetrics();
  return {canvas_->CharExtent(u'0').height(), metric.AveCharWidth, metric.MaxCharWidth};
}

intptr_t TFontTableKernelFont::Handle() {
  return tables_.Table() ? reinterpret_cast<intptr_t>(&tables_.Table()->Font()) : 0;
}

int32_t TFontTableKernelFont::GetCharWidth(char16_t ch) {
  return tables_.Table() ? tables_.Table()->Width(*canvas_, ch) : 0;
}

int64_t TFontTableKernelFont::GetCharWidths(const char16_t* units, int32_t count, uint16_t* widths) {
  if (TFontWidthTable* table = tables_.Table()) return table->Widths(*canvas_, units, count, widths);
  // Without a table the caller's buffer is still filled.
  std::fill_n(widths, count, 0);
  return 0;
}

const uint16_t* TFontTableKernelFont::WidthTable() {
  return tables_.Table() ? tables_.Table()->StoredWidths() : nullptr;
}

}  // namespace qm
