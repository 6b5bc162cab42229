/*
 * Builds the disabled look of an image list. BuildDisabledImages paints an icon onto a transparent
 * picture, EngravedImage turns that into two offset silhouettes, and the result goes into the
 * other list at the same index. White serves as the background until the last step makes it
 * transparent.
 */
#include "ide/windows/DisabledImages.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "platform/gui/Color.h"
#include "platform/gui/ImageList.h"

namespace qm {
namespace {

// Where the picture counts as drawn: mostly opaque and not white, as a mask drawn over white sees it.
bool Inked(QRgb pixel) { return qAlpha(pixel) >= 128 && (pixel & 0xFFFFFF) != 0xFFFFFF; }

}  // namespace

QImage EngravedImage(const QImage& source, const QColor& highlight, const QColor& shadow) {
  const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
  // The extra column and row hold the highlight of ink at the right and bottom edges, which lands
  // one pixel further out.
  QImage engraved(picture.width() + 1, picture.height() + 1, QImage::Format_ARGB32);
  if (picture.isNull() || engraved.isNull()) return {};
  engraved.fill(Qt::white);
  const auto stamp = [&](int dx, int dy, const QColor& color) {
    const QRgb rgb = color.rgb();
    for (int y = 0; y < picture.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      for (int x = 0; x < picture.width(); ++x)
        if (Inked(line[x])) engraved.setPixel(x + dx, y + dy, rgb);
    }
  };
  stamp(1, 1, highlight);
  // The shadow must come second: where both silhouettes cover a pixel, the later stamp wins, and
  // the shadow has to lie on top.
  stamp(0, 0, shadow);
  // White is the list's transparent colour, a white highlight included, as on the desktop.
  for (int y = 0; y < engraved.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(engraved.scanLine(y));
    for (int x = 0; x < engraved.width(); ++x)
      if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = qRgba(0, 0, 0, 0);
  }
  return engraved;
}

void BuildDisabledImages(const TImageList& images, TImageList& disabled) {
  disabled.Clear();
  disabled.SetSize(images.Width() + 1, images.Height() + 1);
  const QColor highlight = ToQColor(clBtnHighlight);
  const QColor shadow = ToQColor(clBtnShadow);
  for (int i = 0; i < images.Count(); ++i) {
    QImage picture(images.Width(), images.Height(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
      // The inner block ends the painter before the picture is read, so that painting on it is
      // finished by then.
      QPainter painter(&picture);
      images.Icon(i).paint(&painter, picture.rect());
    }
    disabled.Add(QIcon(QPixmap::fromImage(EngravedImage(picture, highlight, shadow))));
  }
}

}  // namespace qm
