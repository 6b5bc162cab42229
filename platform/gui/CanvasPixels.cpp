// A place to draw: inversion, focus frames, image copies, mask painting and scrolling.
#include <QPainter>

#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasPaint.h"

namespace qm {

// Paints on a canvas's device through a TCanvasPaint made for the single call, which brings the
// canvas's clip and the mixing mode. Inversion mixes with TRop2::Not, so the white fill flips
// pixels and a second identical call restores them; copies, masks and tiles use CopyPen. Scroll
// instead opens its own painter on the image, and so needs an image canvas.
void TCanvas::InvertRect(const QRect& rect) {
  if (rect.isEmpty()) return;
  TCanvasPaint paint(*this, TRop2::Not);
  paint->fillRect(rect, Qt::white);
}

void TCanvas::DrawFocusRect(const QRect& rect) {
  if (rect.isEmpty()) return;
  TCanvasPaint paint(*this, TRop2::Not);
  auto dot = [&](int x, int y) {
    // The parity of the device coordinates picks the dots, not the distance from the rectangle's
    // corner: (4, 2) is inverted, (5, 2) is not.
    if (((x + y) & 1) == 0) paint->fillRect(QRect(x, y, 1, 1), Qt::white);
  };
  const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  for (int x = l; x <= r; ++x) {
    dot(x, t);
    // In a frame one pixel high both rows are the same, and inverting it twice would wipe the dots
    // out.
    if (b != t) dot(x, b);
  }
  // The corners were done with the rows, so the columns stay one pixel inside them.
  for (int y = t + 1; y < b; ++y) {
    dot(l, y);
    if (r != l) dot(r, y);
  }
}

void TCanvas::DrawImage(int x, int y, const QImage& source, const QRect& sourceRect) {
  if (source.isNull()) return;
  // A null rectangle means the whole image; any other is cut to the image's bounds.
  const QRect from = sourceRect.isNull() ? source.rect() : sourceRect & source.rect();
  if (from.isEmpty()) return;
  TCanvasPaint paint(*this, TRop2::CopyPen);
  paint->drawImage(QPoint(x, y), source, from);
}

void TCanvas::MaskBlt(int x, int y, const QImage& mask, const QRect& sourceRect, TColor color) {
  const QRect from = sourceRect.isNull() ? mask.rect() : sourceRect & mask.rect();
  const QColor paintColor = ToQColor(color);
  if (from.isEmpty() || !paintColor.isValid()) return;
  // The lit pixels in the colour, the rest transparent, then laid over the device.
  QImage stencil(from.size(), QImage::Format_ARGB32);
  if (stencil.isNull()) return;
  // rgb() gives full alpha, so lit pixels cover the device, while the value 0 is fully
  // transparent.
  const QRgb lit = paintColor.rgb();
  for (int row = 0; row < from.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(stencil.scanLine(row));
    for (int column = 0; column < from.width(); ++column)
      line[column] = qGray(mask.pixel(from.left() + column, from.top() + row)) >= 128 ? lit : 0;
  }
  TCanvasPaint paint(*this, TRop2::CopyPen);
  paint->drawImage(QPoint(x, y), stencil);
}

void TCanvas::TileImage(const QRect& area, const QImage& tile, QPoint origin) {
  if (area.isEmpty() || tile.isNull()) return;
  const int w = tile.width(), h = tile.height();
  // The first tile at or before the area's corner on the grid through origin.
  auto gridStart = [](int from, int grid, int step) {
    // The remainder takes the sign of the dividend, so step is added to bring it into 0 to step -
    // 1. With from 3, grid 10 and step 8, -7 becomes 1 and the tile starts at 2.
    const int offset = ((from - grid) % step + step) % step;
    return from - offset;
  };
  TCanvasPaint paint(*this, TRop2::CopyPen);
  // Tiles start before the area and may run past it; the clip trims them.
  paint->setClipRect(area, Qt::IntersectClip);
  for (int y = gridStart(area.top(), origin.y(), h); y <= area.bottom(); y += h)
    for (int x = gridStart(area.left(), origin.x(), w); x <= area.right(); x += w) paint->drawImage(QPoint(x, y), tile);
}

QRegion TCanvas::Scroll(int dx, int dy, const QRect& scrollRect, const QRect& clipRect) {
  if (!image_) throw ECanvasError("only an image canvas can scroll");
  const QRect bounds = image_->rect();
  const QRect clip = (clipRect.isNull() ? scrollRect : clipRect) & bounds;
  const QRect source = scrollRect & bounds;
  const QRect target = source.translated(dx, dy) & clip;
  if (!target.isEmpty()) {
    // The pixels are copied out first because source and target usually overlap.
    const QImage moved = image_->copy(target.translated(-dx, -dy));
    QPainter painter(image_);
    // Source mode replaces the pixels, alpha included, instead of blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target.topLeft(), moved);
  }
  // Scrolling a whole 100 by 100 image by dy = -10 fills rows 0 to 89 and returns rows 90 to 99.
  return QRegion(scrollRect & clip) - QRegion(target);
}

}  // namespace qm
