// The greyed pictures, checked pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include "ide/windows/DisabledImages.h"
#include "platform/gui/ImageList.h"

namespace qm {
namespace {

// The desktop's button colours for one test.
class PaletteGuard {
public:
  PaletteGuard(const QColor& light, const QColor& dark) : saved_(QApplication::palette()) {
    QPalette palette = saved_;
    palette.setColor(QPalette::Active, QPalette::Light, light);
    palette.setColor(QPalette::Active, QPalette::Dark, dark);
    QApplication::setPalette(palette);
  }
  ~PaletteGuard() { QApplication::setPalette(saved_); }

private:
  QPalette saved_;
};

// A 16x16 picture: transparent, with a red 2x2 square at 4,4 and a white one at 10,10.
QIcon TwoSquares() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.fillRect(4, 4, 2, 2, Qt::red);
  painter.fillRect(10, 10, 2, 2, Qt::white);
  return QIcon(QPixmap::fromImage(image));
}

// One letter per pixel: 's' shadow, 'h' highlight, '.' transparent, '?' anything else.
std::string Rows(const QImage& image, int from, int to) {
  const QRgb shadow = qRgb(0x40, 0x40, 0x40);
  const QRgb highlight = qRgb(0xE0, 0xD0, 0xC0);
  std::string rows;
  for (int y = from; y <= to; ++y) {
    for (int x = from; x <= to; ++x) {
      const QRgb pixel = image.pixel(x, y);
      rows += qAlpha(pixel) == 0 ? '.' : pixel == shadow ? 's' : pixel == highlight ? 'h' : '?';
    }
    rows += '\n';
  }
  return rows;
}

TEST(BuildDisabledImages, EngravesEachPictureOnePixelLargerInShadowOverHighlight) {
  const PaletteGuard palette(QColor(0xE0, 0xD0, 0xC0), QColor(0x40, 0x40, 0x40));
  TImageList images;
  images.Add(TwoSquares());
  images.Add(QIcon());  // a missing picture stays a blank one, so indexes keep their pictures
  TImageList disabled;
  disabled.Add(QIcon());  // what was there before goes
  BuildDisabledImages(images, disabled);
  ASSERT_EQ(disabled.Count(), 2);
  EXPECT_EQ(disabled.Width(), 17);
  EXPECT_EQ(disabled.Height(), 17);

  const QImage engraved = disabled.Icon(0).pixmap(17, 17).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(engraved.size(), QSize(17, 17));
  EXPECT_EQ(Rows(engraved, 3, 7),
            ".....\n"
            ".ss..\n"
            ".ssh.\n"
            "..hh.\n"
            ".....\n");
  // White in the picture is not ink, and nothing else is drawn anywhere.
  int inked = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x) inked += qAlpha(engraved.pixel(x, y)) != 0;
  EXPECT_EQ(inked, 7);

  const QImage blank = disabled.Icon(1).pixmap(17, 17).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(blank.size(), QSize(17, 17));
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x) ASSERT_EQ(qAlpha(blank.pixel(x, y)), 0) << x << "," << y;
}

TEST(BuildDisabledImages, AWhiteHighlightIsTransparentAsTheListsMaskColour) {
  QImage dot(2, 2, QImage::Format_ARGB32);
  dot.fill(Qt::transparent);
  dot.setPixel(0, 0, qRgb(0, 0, 255));
  const QImage engraved = EngravedImage(dot, Qt::white, QColor(0x40, 0x40, 0x40));
  ASSERT_EQ(engraved.size(), QSize(3, 3));
  EXPECT_EQ(engraved.pixel(0, 0), qRgb(0x40, 0x40, 0x40));
  EXPECT_EQ(qAlpha(engraved.pixel(1, 1)), 0);
}

}  // namespace
}  // namespace qm
