// The value-kind pictures: the kind's sigil on a coloured tile, drawn once.
#include "ide/debugwin/WatchImages.h"

#include <QFont>
#include <QPainter>

#include <map>

#include "ide/windows/WatchValueText.h"

namespace qm {

namespace {

QImage DrawTile(QColor tile, QChar sigil) {
  QImage image(kWatchImageSize, kWatchImageSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels; clearing them keeps the corners outside the rounded tile
  // see-through.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(tile.darker(150));
  painter.setBrush(tile);
  // A one-pixel pen is centred on the outline, so the half-pixel offset and the size less one make
  // the stroke cover pixels 0 to 15 exactly.
  painter.drawRoundedRect(QRectF(0.5, 0.5, kWatchImageSize - 1, kWatchImageSize - 1), 3, 3);
  QFont font;
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, kWatchImageSize, kWatchImageSize), Qt::AlignCenter, QString(sigil));
  return image;
}

}  // namespace

// The tiles are drawn on the first call, which must come after the GUI application exists because
// text drawing needs its fonts. The returned references point into statics, so callers may keep
// them.
const QImage& WatchImage(int imageIndex) {
  static const std::map<int, QImage> images{
      {kWatchImageScalar, DrawTile(QColor(0x2E, 0x7D, 0x32), u'$')},
      {kWatchImageArray, DrawTile(QColor(0x15, 0x65, 0xC0), u'@')},
      {kWatchImageHash, DrawTile(QColor(0x6A, 0x1B, 0x9A), u'%')},
      {kWatchImageError, DrawTile(QColor(0xC6, 0x28, 0x28), u'!')},
  };
  static const QImage none;
  const auto found = images.find(imageIndex);
  return found == images.end() ? none : found->second;
}

}  // namespace qm
