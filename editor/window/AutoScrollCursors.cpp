// The auto-scroll's pointer shapes.
#include "editor/window/AutoScrollCursors.h"

#include <QPainter>
#include <QPolygonF>

#include <utility>
#include <vector>

#include "platform/gui/Cursors.h"

namespace qm {

namespace {

constexpr int kSize = 32;
constexpr double kCentre = kSize / 2.0;

// Unit directions (x right, y down) of each shape's arrowheads.
std::vector<std::pair<int, int>> Directions(TAutoScrollCursor cursor) {
  using C = TAutoScrollCursor;
  switch (cursor) {
    case C::NEWS: return {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    case C::NS: return {{0, -1}, {0, 1}};
    case C::EW: return {{1, 0}, {-1, 0}};
    case C::N: return {{0, -1}};
    case C::NE: return {{1, -1}};
    case C::E: return {{1, 0}};
    case C::SE: return {{1, 1}};
    case C::S: return {{0, 1}};
    case C::SW: return {{-1, 1}};
    case C::W: return {{-1, 0}};
    case C::NW: return {{-1, -1}};
  }
  return {};
}

// A triangle pointing along (dx, dy), its base 6 and its tip 14 pixels from the centre.
QPolygonF Arrowhead(int dx, int dy) {
  const double length = (dx != 0 && dy != 0) ? 1.41421356 : 1.0;
  const double ux = dx / length, uy = dy / length;
  const double px = -uy, py = ux;  // across the direction
  const QPointF centre(kCentre, kCentre);
  const QPointF base = centre + QPointF(ux, uy) * 6;
  return QPolygonF({centre + QPointF(ux, uy) * 14, base + QPointF(px, py) * 5, base - QPointF(px, py) * 5});
}

}  // namespace

QImage AutoScrollCursorImage(TAutoScrollCursor cursor) {
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Black with a white edge, to show on any background.
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::black);
  painter.drawEllipse(QPointF(kCentre, kCentre), 3, 3);
  for (const auto& [dx, dy] : Directions(cursor)) painter.drawPolygon(Arrowhead(dx, dy));
  return image;
}

QCursor AutoScrollCursorShape(TAutoScrollCursor cursor) {
  const QImage image = AutoScrollCursorImage(cursor);
  if (image.isNull()) return QCursor(Qt::SizeAllCursor);
  return MakeCursor(image, QPoint(kSize / 2, kSize / 2));
}

}  // namespace qm
