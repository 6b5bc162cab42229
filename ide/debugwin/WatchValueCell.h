// How the watch window draws a value: its picture, then its text on one line, cut with an
// ellipsis where it does not fit. Only the part of the text that can show is measured, so a
// long array costs what a short one does.
#pragma once

#include <string_view>

#include <QString>

class QColor;
class QFontMetrics;
class QPainter;
class QRect;

namespace qm {

struct TWatchValueText;

// The head of text that fills width, with an ellipsis when the rest is cut; line breaks and
// other control characters show as blanks.
QString ElidedWatchLine(const QFontMetrics& metrics, std::u16string_view text, int width);

// Draws value into cell with the painter's font: the picture first when there is one, then the
// text in color, left-aligned and vertically centred.
void PaintWatchValueCell(QPainter& painter, const QRect& cell, const TWatchValueText& value, const QColor& color);

}  // namespace qm
