/*
 * Paints one row background into a small white image and counts or samples pixels to see what was
 * covered. The fixture holds the image, the canvas on it, a fake source of line metrics and the
 * paint parameters. Connect must run before Paint, since it hands the drawer its canvas and source
 * and fills in the area.
 */
#include "editor/draw/BackDraw.h"

#include <gtest/gtest.h>

#include "tests/editor/draw/FakeDrawSource.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::CountColor;
using test::CountNotColor;
using test::kWhite;
using test::SolidImage;

class Background : public ::testing::Test {
protected:
  test::FakeDrawSource source;
  QImage image = SolidImage(60, 30, kWhite);
  // Declared after the image because members are initialised in order and the canvas is built on
  // it.
  TCanvas canvas{image};
  TMOXDrawParam param;

  void Connect(TBackDraw& drawer) {
    source.Set(TKernelInfo::BackColor, RGB(10, 20, 30));
    source.Set(TKernelInfo::LineHeight, 16);
    source.Set(TKernelInfo::TopMargin, 2);
    source.Set(TKernelInfo::BottomMargin, 1);
    drawer.SetCanvas(&canvas);
    drawer.SetInfoSource(source.Hook());
    param.AreaLeft = 5;
    param.AreaRight = 50;
    param.Y = 4;
  }
};

TEST_F(Background, FillsTheAreaOverTheLineHeightAndBothMargins) {
  TBackDrawStd drawer;
  Connect(drawer);
  drawer.Paint(param);
  // The width is 50 - 5 = 45, and the height is 2 + 16 + 1 = 19 from top margin, line height and
  // bottom margin.
  const QRect row(5, 4, 45, 19);
  EXPECT_EQ(CountColor(image, row, qRgb(10, 20, 30)), row.width() * row.height());
  // An equal count over the whole image proves that nothing outside the row was painted.
  EXPECT_EQ(CountNotColor(image, image.rect(), kWhite), row.width() * row.height());

  source.Change(TKernelInfo::TopMargin, 0);
  source.Change(TKernelInfo::LineHeight, 10);
  // The changed metrics give 0 + 10 + 1 without connecting again.
  EXPECT_EQ(drawer.RowHeight(), 11);
}

TEST_F(Background, TheTextureIsTiledFromTheAreasCornerAndAnEmptyOneFallsBackToTheColour) {
  TBackDrawTexture drawer;
  Connect(drawer);
  drawer.Paint(param);
  EXPECT_EQ(CountColor(image, QRect(5, 4, 45, 19), qRgb(10, 20, 30)), 45 * 19);

  QImage tile(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) tile.setPixel(x, y, qRgb(x * 50, y * 80, 7));
  drawer.SetBitmap(tile);
  image.fill(kWhite);
  drawer.Paint(param);
  // Point (48, 22) is 43 right of and 18 below the corner, so it shows tile pixel (43 % 4, 18 % 3)
  // = (3, 0).
  for (QPoint at : {QPoint(5, 4), QPoint(9, 4), QPoint(6, 8), QPoint(48, 22)})
    EXPECT_EQ(image.pixel(at), tile.pixel((at.x() - 5) % 4, (at.y() - 4) % 3)) << at.x() << "," << at.y();
  // The right and bottom edges are exclusive: column 50 and row 4 + 19 = 23 stay white.
  EXPECT_EQ(image.pixel(50, 4), kWhite);
  EXPECT_EQ(image.pixel(5, 23), kWhite);
}

}  // namespace
}  // namespace qm
