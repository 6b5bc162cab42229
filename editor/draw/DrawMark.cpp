// The mark styles of spaces, tabs and wide spaces.
#include "editor/draw/DrawMark.h"

#include <QPoint>

#include "editor/draw/DrawBitmaps.h"

namespace qm {

namespace {

// Paints one mark by its style: a box or cup as lines, a dot as a small shape, an arrow or
// triangle as a coloured mask. DrawMark sets pen and brush first, since the cup and larger dots
// rely on them, then hands dots and pictures to the helpers. The margins shift and limit the
// vertical placement, while the cell itself bounds the pictures.
void DrawDot(TCanvas& canvas, TMOXDrawMarkStyle style, TColor color, const QRect& cell, int top, int bottom) {
  const int h = cell.height();
  int d = (h - top - bottom) / 8;
  if (d < 2) d = 1;
  const int y = cell.top() + (h + top - bottom - d) / 2;
  int x = cell.left() + d;
  if (style == TMOXDrawMarkStyle::msDotCenter) x = cell.left() + (cell.width() - d) / 2;
  if (style == TMOXDrawMarkStyle::msDotRight) x = cell.left() + cell.width() - d - d;
  // A circle this small is a square of pixels; the canvas's ellipse needs room for an outline.
  if (d <= 2)
    canvas.FillRect(QRect(x, y, d, d), color);
  else
    canvas.Ellipse(QRect(x, y, d, d));
}

void DrawPicture(TCanvas& canvas, const QImage& picture, int where, TColor color, const QRect& cell, int top,
                 int bottom) {
  const int space = cell.height() - top - bottom;
  const int y = cell.top() + top + (space - picture.height()) / 2;
  // where is 0 for left, 1 for centre and 2 for right; the sides keep one pixel free.
  int x = cell.left() + 1;
  if (where == 1) x = cell.left() + (cell.width() - picture.width()) / 2;
  if (where == 2) x = cell.left() + cell.width() - 1 - picture.width();
  // In a cell 5 wide at 0, the centred 7-pixel arrow starts at x = -1; the clipped copy starts at
  // 0 and reads the picture from column 1.
  const QRect shown = QRect(x, y, picture.width(), picture.height()) & cell;
  if (shown.isEmpty()) return;
  canvas.MaskBlt(shown.left(), shown.top(), picture, shown.translated(-x, -y), color);
}

}  // namespace

void DrawMark(TCanvas& canvas, TMOXDrawMarkStyle style, TColor color, const QRect& cell, int topMargin,
              int bottomMargin) {
  if (cell.isEmpty()) return;
  canvas.SetRop2(TRop2::CopyPen);
  canvas.SetPen(color);
  canvas.SetBrush(color);
  // r and b lie one past the last column and row, so r - 2 and b - 2 leave a one-pixel gap.
  const int l = cell.left(), r = cell.left() + cell.width();
  const int t = cell.top() + topMargin, b = cell.top() + cell.height() - bottomMargin;
  switch (style) {
    case TMOXDrawMarkStyle::msBox:
      canvas.FrameRect(QRect(QPoint(l + 1, t + 1), QPoint(r - 2, b - 2)), color);
      break;
    case TMOXDrawMarkStyle::msCup: {
      const QPoint cup[] = {{l + 1, t + 1}, {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}};
      canvas.Polyline(cup);
      break;
    }
    case TMOXDrawMarkStyle::msDotLeft:
    case TMOXDrawMarkStyle::msDotCenter:
    case TMOXDrawMarkStyle::msDotRight:
      DrawDot(canvas, style, color, cell, topMargin, bottomMargin);
      break;
    case TMOXDrawMarkStyle::msArrowLeft:
    case TMOXDrawMarkStyle::msArrowCenter:
    case TMOXDrawMarkStyle::msArrowRight:
      // The difference gives 0, 1 or 2 only while the three arrow styles stay consecutive in the
      // enum.
      DrawPicture(canvas, DrawArrowBitmap(), static_cast<int>(style) - static_cast<int>(TMOXDrawMarkStyle::msArrowLeft),
                  color, cell, topMargin, bottomMargin);
      break;
    case TMOXDrawMarkStyle::msTriangleLeft:
    case TMOXDrawMarkStyle::msTriangleCenter:
    case TMOXDrawMarkStyle::msTriangleRight:
      DrawPicture(canvas, DrawTriangleBitmap(),
                  static_cast<int>(style) - static_cast<int>(TMOXDrawMarkStyle::msTriangleLeft), color, cell,
                  topMargin, bottomMargin);
      break;
  }
}

}  // namespace qm
