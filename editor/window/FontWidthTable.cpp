// The pixel width of every UTF-16 code unit in one font.
#include "editor/window/FontWidthTable.h"

#include <algorithm>

#include "editor/document/CharWidthSource.h"
#include "platform/gui/Canvas.h"

namespace qm {

// Keeps one 16-bit width for each UTF-16 code unit and fills it on demand. A unit not yet measured
// goes to the emulation's measurer if there is one, otherwise to the font's design advances and,
// where those answer with a negative number, to the canvas. Single and bulk lookups share the same
// array and bitset.
TFontWidthTable::TFontWidthTable(const TFontKey& key, std::string emulationKey, const TEmulationSetup& setup)
    : key_(key),
      emulationKey_(std::move(emulationKey)),
      font_(CreateQFont(LogFontOfKey(key))),
      widths_(std::make_unique_for_overwrite<uint16_t[]>(65536)),
      measured_(std::make_unique<std::bitset<65536>>()) {
  std::fill_n(widths_.get(), 65536, TCharWidthSource::kAskWidth);
  if (!emulationKey_.empty() && setup) measurer_ = setup(font_);
}

int TFontWidthTable::Width(TCanvas& dc, char16_t unit) {
  if (measured_->test(unit)) return widths_[unit];
  const int width = measurer_ ? measurer_->Measure(dc, unit) : FontAdvance(dc, unit);
  // Fits the result into 16 bits: -3 is stored as 0 and 70000 as 65535.
  widths_[unit] = static_cast<uint16_t>(std::clamp(width, 0, 0xFFFF));
  measured_->set(unit);
  return widths_[unit];
}

int TFontWidthTable::FontAdvance(TCanvas& dc, char16_t unit) {
  if (!designAdvances_) designAdvances_ = TDesignAdvances::Of(font_);
  const int advance = designAdvances_->Advance(unit);
  return advance >= 0 ? advance : dc.CharExtent(unit).width();
}

int64_t TFontWidthTable::Widths(TCanvas& dc, const char16_t* units, int32_t count, uint16_t* widths) {
  const std::bitset<65536>& measured = *measured_;
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    const char16_t unit = units[i];
    const uint16_t stored = widths_[unit];
    // Only a stored kAskWidth is ambiguous, so the bitset is consulted just for that value.
    const bool known = stored != TCharWidthSource::kAskWidth || measured[unit];
    widths[i] = known ? stored : static_cast<uint16_t>(Width(dc, unit));
    sum += widths[i];
  }
  return sum;
}

}  // namespace qm
