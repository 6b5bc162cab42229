// The measurers of the fixed-pitch emulations.
#include "editor/window/FontEmulationMeasurers.h"

#include <algorithm>

#include <QFontMetrics>

#include "platform/gui/Canvas.h"

namespace qm {

namespace {

// Gives characters their widths in pixels on a grid of half and full cells. MeasureEmulationCells
// derives both cell sizes from the font's metrics, and the cell measurer picks one of them for
// each character. The two slash measurers treat only the back slash specially: one asks the
// measurer it wraps for a slash instead, the other returns a width taken at construction.
constexpr char16_t kBackSlash = u'\\';
constexpr char16_t kSlash = u'/';
constexpr char16_t kLastHalfCode = 126;
constexpr char16_t kHalfKatakanaFirst = 0xFF61;
constexpr char16_t kHalfKatakanaLast = 0xFF9F;

bool HalfByCode(char16_t unit) {
  return unit <= kLastHalfCode || (unit >= kHalfKatakanaFirst && unit <= kHalfKatakanaLast);
}

}  // namespace

TEmulationCells MeasureEmulationCells(const QFont& font, TFontEmuBasePitch basePitch) {
  const QFontMetrics metrics(font);
  // Metrics that cannot be read count as 1, as the cells must never vanish.
  const int average = std::max(metrics.averageCharWidth(), 1);
  const int widest = std::max(metrics.maxWidth(), 1);
  int half = average;
  // Rounded up so that a full cell holds the widest glyph: 15 gives a half of 8 and a full of 16.
  if (basePitch == TFontEmuBasePitch::bpWidth) half = (widest + 1) / 2;
  if (basePitch == TFontEmuBasePitch::bpZero) half = metrics.horizontalAdvance(QChar(u'0'));
  half = std::max(half, 1);
  return {half, 2 * half};
}

int TCellRoundingMeasurer::Measure(TCanvas& dc, char16_t unit) {
  // With a half cell of 8, a glyph 8 wide stays half and one 9 wide goes full.
  const bool half = style_ == TFontEmuRoundStyle::rsRoundWidth ? dc.CharExtent(unit).width() <= cells_.Half
                                                                : HalfByCode(unit);
  return half ? cells_.Half : cells_.Full;
}

int TSlashAsSlashMeasurer::Measure(TCanvas& dc, char16_t unit) {
  return inner_->Measure(dc, unit == kBackSlash ? kSlash : unit);
}

TSlashWidthMeasurer::TSlashWidthMeasurer(const QFont& font)
    : slashWidth_(QFontMetrics(font).horizontalAdvance(QChar(kSlash))) {}

int TSlashWidthMeasurer::Measure(TCanvas& dc, char16_t unit) {
  return unit == kBackSlash ? slashWidth_ : dc.CharExtent(unit).width();
}

}  // namespace qm
