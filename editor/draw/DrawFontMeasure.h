// What the drawers measure of the kernel's font: the pixel rows of its underline and strike-out
// strokes and the width of short texts, measured on a scratch bitmap as they will be drawn.
#pragma once

#include <string_view>

#include <QFont>

namespace qm {

// Rows counted from the top of the text; Height 0 when the font draws no such stroke.
struct TStrokeRows {
  int Top = 0;
  int Height = 0;
};

struct TFontStrokes {
  TStrokeRows Underline;
  TStrokeRows StrikeOut;
};

TFontStrokes MeasureFontStrokes(const QFont& font);
int MeasureTextWidth(const QFont& font, std::u16string_view text);

}  // namespace qm
