// Number-column drawers.
#include "editor/draw/NumberDraw.h"

#include <algorithm>

#include "editor/draw/DrawFontMeasure.h"

namespace qm {

std::u16string DecimalText(int32_t value) {
  // Widened so that the most negative value has a magnitude.
  int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) digits.insert(digits.begin(), u'-');
  return digits;
}

TNumberDrawStd::TNumberDrawStd() {
  KeepInt(TKernelInfo::NumberColor, numberColor_);
  KeepInt(TKernelInfo::TopMargin, topMargin_);
  KeepFont(font_);
}

int32_t TNumberDrawStd::DigitCount(int32_t lineCount) {
  if (lineCount == 0) return 1;
  return static_cast<int32_t>(DecimalText(lineCount).size()) - (lineCount < 0 ? 1 : 0) + 1;
}

int32_t TNumberDrawStd::ColumnWidth(int32_t digits) {
  // The kernel asks while it measures a new font, before it announces that font.
  intptr_t handle = 0;
  if (Ask(TKernelInfo::Font, handle)) StoreFont(font_, handle);
  return std::max(digits, 0) * MeasureTextWidth(font_, u"0") + 2;
}

void TNumberDrawStd::Paint(const TMOXDrawParam& param, bool withNumber) {
  if (!Canvas() || param.NumberWidth <= 0) return;
  TCanvas& canvas = *Canvas();
  const QRect column(param.NumberLeft, param.Y, param.NumberWidth, param.RowHeight);
  TCanvasClipScope clip(canvas, column);
  const int rule = param.NumberLeft + param.NumberWidth - 1;
  canvas.FillRect(QRect(rule, param.Y, 1, param.RowHeight), numberColor_);
  if (!withNumber) return;
  const std::u16string text = DecimalText(param.LineNumber);
  canvas.SetFont(font_);
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(numberColor_);
  // One blank pixel between the number and the rule.
  canvas.TextOut(rule - 1 - canvas.TextWidth(text), param.Y + topMargin_, text);
}

}  // namespace qm
