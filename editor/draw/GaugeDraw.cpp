// Gauge drawers.
#include "editor/draw/GaugeDraw.h"

#include <algorithm>
#include <vector>

#include "editor/draw/DrawBitmaps.h"

namespace qm {

// Paints the column ruler in layers: background, then ticks with their labels, then the caret's
// cell. A caret move without scrolling restores the old cell from the lower layers and paints the
// new one, while anything else repaints the whole gauge. Columns map to pixels from the text's
// left edge, the first visible column and the character width, so ticks and caret line up. Without
// a canvas nothing is painted.
void TGaugeDrawStdFrame::Paint(const TGaugeDrawParam& param) {
  if (!Canvas()) return;
  PaintBackground(param);
  PaintTicks(param);
  PaintCaret(param);
}

void TGaugeDrawStdFrame::PaintCaretMove(const TGaugeDrawParam& param, int32_t oldFirstColumn,
                                        int32_t oldCaretColumn) {
  if (!Canvas()) return;
  if (param.FirstColumn == oldFirstColumn && param.CaretColumn == oldCaretColumn) return;
  // The old cell is located with the current first column, which is right only if nothing
  // scrolled; the next test sends the scrolled case to a full paint. It does the same when either
  // cell is not wholly visible.
  const QRect oldBand = ColumnBand(param, oldCaretColumn);
  if (param.FirstColumn != oldFirstColumn || oldBand.isEmpty() || ColumnBand(param, param.CaretColumn).isEmpty()) {
    Paint(param);
    return;
  }
  {
    // The block ends the clip before PaintCaret; otherwise the caret would be cut off outside the
    // old cell.
    TCanvasClipScope clip(*Canvas(), oldBand);
    PaintBackground(param);
    PaintTicks(param);
  }
  PaintCaret(param);
}

// Until the kernel supplies a character width, charWidth_ stays 0 and only the background is
// painted.
TGaugeDrawStd::TGaugeDrawStd() {
  KeepInt(TKernelInfo::DarkColor, darkColor_);
  KeepInt(TKernelInfo::FaceColor, faceColor_);
  KeepInt(TKernelInfo::GaugeColor, gaugeColor_);
  KeepInt(TKernelInfo::ShadowColor, shadowColor_);
  KeepByte(TKernelInfo::GaugeStyle, gaugeStyle_);
  KeepInt(TKernelInfo::GaugeLength, gaugeLength_);
  KeepByte(TKernelInfo::ShowGaugeHelper, showGaugeHelper_);
  KeepInt(TKernelInfo::WrapColumn, wrapColumn_);
  KeepInt(TKernelInfo::CharWidth, charWidth_);
  KeepInt(TKernelInfo::TextLeft, textLeft_);
  KeepByte(TKernelInfo::GaugeFrame, frame_);
}

QRect TGaugeDrawStd::Area(const TGaugeDrawParam& param) const {
  return QRect(param.Left, param.Top, param.Width, param.Height);
}

// Intersecting with the gauge's area keeps a negative textLeft_ from reaching outside it.
QRect TGaugeDrawStd::ColumnArea(const TGaugeDrawParam& param) const {
  return QRect(param.Left + textLeft_, param.Top, param.Width - textLeft_, param.Height) & Area(param);
}

QRect TGaugeDrawStd::ColumnBand(const TGaugeDrawParam& param, int32_t column) const {
  if (charWidth_ <= 0) return {};
  // Computed in 64 bits so that a column far out of view does not wrap into view; the cast below
  // follows the range test. With Left 0, Width 100, textLeft_ 30, charWidth_ 8 and first column 5,
  // column 7 starts at 46, while column 13 would span 94 to 102 and gives an empty band.
  const int64_t x = int64_t{param.Left} + textLeft_ + (int64_t{column} - param.FirstColumn) * charWidth_;
  const QRect area = ColumnArea(param);
  if (x < area.left() || x + charWidth_ > int64_t{area.left()} + area.width()) return {};
  return QRect(static_cast<int>(x), param.Top, charWidth_, param.Height);
}

void TGaugeDrawStd::PaintBackground(const TGaugeDrawParam& param) {
  TCanvas& canvas = *Canvas();
  const QRect area = Area(param);
  if (!frame_) {
    canvas.FillRect(area, faceColor_);
    return;
  }
  // The frame takes the two bottom rows: at height 20 the face fills rows 0 to 17, the shadow row
  // 18 and the dark line row 19.
  canvas.FillRect(area.adjusted(0, 0, 0, -2), faceColor_);
  canvas.FillRect(QRect(area.left(), area.top() + area.height() - 2, area.width(), 1), shadowColor_);
  canvas.FillRect(QRect(area.left(), area.top() + area.height() - 1, area.width(), 1), darkColor_);
}

// Needs a nonzero gaugeLength_, which PaintTicks checks. With length 10 and ruler height 18,
// column 20 gets 18; in the half style column 25 gets 12 and column 23 gets 6, otherwise both get
// 9.
int TGaugeDrawStd::TickHeight(int64_t column, int rulerHeight) const {
  if (column % gaugeLength_ == 0) return rulerHeight;
  if (gaugeStyle_ == TGaugeStyle::gdsHalf)
    return column % gaugeLength_ == gaugeLength_ / 2 ? rulerHeight - rulerHeight / 3 : rulerHeight - 2 * (rulerHeight / 3);
  return rulerHeight / 2;
}

void TGaugeDrawStd::PaintTicks(const TGaugeDrawParam& param) {
  // A length of 0 or 1 would divide by zero or never end a label's digits.
  if (gaugeLength_ < 2 || charWidth_ <= 0) return;
  const int rulerHeight = param.Height - 2;
  if (rulerHeight <= 0) return;
  const QRect area = ColumnArea(param);
  if (area.isEmpty()) return;
  TCanvas& canvas = *Canvas();
  TCanvasClipScope clip(canvas, area);
  const int bottom = param.Top + 1 + rulerHeight;
  // The extra columns cover a cell cut by the right edge; the clip trims what goes beyond.
  const int64_t visible = area.width() / charWidth_ + 1;
  std::vector<std::pair<int, int64_t>> labels;
  for (int64_t i = 0; i <= visible; ++i) {
    const int64_t column = int64_t{param.FirstColumn} + i;
    // The wrap column itself still gets its tick, later ones do not.
    if (column > wrapColumn_) break;
    const int x = param.Left + textLeft_ + static_cast<int>(i) * charWidth_;
    const int height = TickHeight(column, rulerHeight);
    canvas.FillRect(QRect(x, bottom - height, 1, height), gaugeColor_);
    if (showGaugeHelper_ && column % gaugeLength_ == 0) labels.emplace_back(x, column);
  }
  // Labels go over every tick, so that the next columns' ticks do not cross them.
  const int labelTop = param.Top + param.Height - 2 - kDrawDigitHeight;
  for (const auto& [x, column] : labels) PaintLabel(x + 2, labelTop, column);
}

// Digits are in base gaugeLength_, so labelled columns end in 0: length 8 shows column 16 as 20.
// The loop runs at least once, so column 0 gets a digit, and a negative column shows without its
// sign.
void TGaugeDrawStd::PaintLabel(int x, int y, int64_t column) {
  std::vector<int> digits;
  int64_t rest = column < 0 ? -column : column;
  do {
    digits.insert(digits.begin(), static_cast<int>(rest % gaugeLength_));
    rest /= gaugeLength_;
  } while (rest > 0);
  // The strip holds ten digits; a wider base leaves its higher digits blank.
  for (int digit : digits) {
    if (digit < 10)
      Canvas()->MaskBlt(x, y, DrawDigitStrip(), QRect(digit * kDrawDigitWidth, 0, kDrawDigitWidth, kDrawDigitHeight),
                        gaugeColor_);
    x += kDrawDigitWidth;
  }
}

// Unlike ColumnBand, this accepts a partly visible cell and paints the part inside the column
// area. The bar is a third of the height, centred: at height 20 it is 6 high and starts 7 down.
void TGaugeDrawStd::PaintCaret(const TGaugeDrawParam& param) {
  if (charWidth_ <= 0) return;
  const QRect area = ColumnArea(param);
  const int64_t x = int64_t{param.Left} + textLeft_ + (int64_t{param.CaretColumn} - param.FirstColumn) * charWidth_;
  if (x >= int64_t{area.left()} + area.width() || x + charWidth_ <= area.left()) return;
  const int height = std::max(1, param.Height / 3);
  const QRect cell(static_cast<int>(x), param.Top + (param.Height - height) / 2, charWidth_, height);
  Canvas()->FillRect(cell & area, gaugeColor_);
}

}  // namespace qm
