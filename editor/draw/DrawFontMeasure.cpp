// Font strokes and text widths, measured through a canvas on a scratch bitmap.
#include "editor/draw/DrawFontMeasure.h"

#include <QImage>

#include "platform/gui/Canvas.h"

namespace qm {

namespace {

// A blank in the styled font on one "0" cell, scanned from the bottom for the lit rows.
TStrokeRows ScanStroke(const QFont& font, bool underline) {
  QFont styled = font;
  if (underline)
    styled.setUnderline(true);
  else
    styled.setStrikeOut(true);
  QImage scratch(1, 1, QImage::Format_RGB32);
  TCanvas measure(scratch);
  measure.SetFont(styled);
  const QSize cell = measure.CharExtent(u'0');
  if (cell.isEmpty()) return {};
  QImage image(cell, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  TCanvas canvas(image);
  canvas.SetFont(styled);
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(0);
  canvas.TextOut(0, 0, u" ");
  auto lit = [&](int y) {
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  };
  int bottom = image.height() - 1;
  while (bottom >= 0 && !lit(bottom)) --bottom;
  if (bottom < 0) return {};
  int top = bottom;
  while (top > 0 && lit(top - 1)) --top;
  return {top, bottom - top + 1};
}

}  // namespace

TFontStrokes MeasureFontStrokes(const QFont& font) { return {ScanStroke(font, true), ScanStroke(font, false)}; }

int MeasureTextWidth(const QFont& font, std::u16string_view text) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  TCanvas canvas(scratch);
  canvas.SetFont(font);
  return canvas.TextWidth(text);
}

}  // namespace qm
