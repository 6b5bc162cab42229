/*
 * Checks the IDE's drawers by painting into a white image and counting pixels of known colours.
 * The number drawer works out the width of the mark area and passes it to the linked background
 * drawer, whose strip has to stay equally wide when the character width or the font changes. Both
 * read their values from one fake source, which is filled and hooked up before any width is asked
 * for. The gauge is tested apart, with its own source and canvas.
 */
#include <gtest/gtest.h>

#include "editor/draw/DrawFontMeasure.h"
#include "editor/draw/ProgBackDraw.h"
#include "editor/draw/ProgGaugeDraw.h"
#include "editor/draw/ProgNumberDraw.h"
#include "tests/editor/draw/FakeDrawSource.h"
#include "tests/gui/PaintedRgb.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::CountColor;
using test::CountNotColor;
using test::kWhite;
using test::Rgb;
using test::SolidImage;

// The IDE's number column over its background, with a character width of 8.
class IdeNumberColumn : public ::testing::Test {
protected:
  test::FakeDrawSource source;
  TProgBackDraw back;
  TProgNumberDraw number;
  QImage image = SolidImage(100, 40, kWhite);
  TCanvas canvas{image};
  TMOXDrawParam param;

  void SetUp() override {
    source.Set(TKernelInfo::CharWidth, 8);
    source.Set(TKernelInfo::BackColor, RGB(250, 250, 240));
    source.Set(TKernelInfo::NumberColor, RGB(0, 0, 160));
    source.Set(TKernelInfo::LineHeight, 16);
    back.SetCanvas(&canvas);
    back.SetInfoSource(source.Hook());
    number.SetCanvas(&canvas);
    number.SetInfoSource(source.Hook());
    number.LinkBackDraw(&back);
    param.AreaLeft = param.NumberLeft = 2;
    // 28 pixels of mark area, four digits of 8 and 2 more make 62, so the rule falls at x 2 + 62 -
    // 1 = 63.
    param.NumberWidth = number.ColumnWidth(4);
    param.AreaRight = 100;
    param.RowHeight = 16;
  }
};

TEST_F(IdeNumberColumn, TheMarkAreaIsThreeCharactersAndFourPixelsAndClicksInItMissTheNumbers) {
  EXPECT_EQ(number.MarkAreaWidth(), 28);
  EXPECT_EQ(back.StripWidth(), 28);
  // The area covers x 0 to 27, so 28 is the first position that counts as the numbers.
  EXPECT_FALSE(number.ClickOnNumbers(27));
  EXPECT_TRUE(number.ClickOnNumbers(28));
  const int zero = MeasureTextWidth(CreateQFont(test::FakeDrawSource::Font()), u"0");
  EXPECT_EQ(number.ColumnWidth(4), 28 + 4 * zero + 2);
  number.SetShowNumber(false);
  EXPECT_EQ(number.ColumnWidth(4), 28);

  // A new character width, told or found after a font change, moves the strip with the area.
  source.Change(TKernelInfo::CharWidth, 10);
  EXPECT_EQ(back.StripWidth(), 34);
  // This time the new width is stored ahead of a Font change, so it has to be read again at that
  // moment: 3 * 6 + 4 = 22.
  source.Set(TKernelInfo::CharWidth, 6);
  source.Change(TKernelInfo::Font, 0);
  EXPECT_EQ(number.MarkAreaWidth(), 22);
  EXPECT_EQ(back.StripWidth(), 22);
  // A width from outside that would overflow the area is bounded.
  source.Change(TKernelInfo::CharWidth, INTPTR_MAX);
  // Three times INTPTR_MAX overflows, so the bound has to be applied before the multiplication.
  // The test asks only for a positive result and leaves the exact bound open.
  EXPECT_GT(number.MarkAreaWidth(), 0);
}

// The strip spans x 2 to 29 and the text background x 30 to 99, both on rows 3 to 18; the rows
// from 19 down must stay white.
TEST_F(IdeNumberColumn, TheBackgroundStripCoversTheMarkAreaOverTheRowHeight) {
  param.Y = 3;
  back.Paint(param);
  EXPECT_EQ(CountColor(image, QRect(2, 3, 28, 16), Rgb(clBtnFace)), 28 * 16);
  EXPECT_EQ(CountColor(image, QRect(30, 3, 70, 16), qRgb(250, 250, 240)), 70 * 16);
  EXPECT_EQ(CountNotColor(image, QRect(0, 19, 100, 21), kWhite), 0);
}

// Parity is taken from the row in the image, not from the top of the text row, so the dots of
// neighbouring rows join without a break. With y 3 the first lit pixel is at 4 and the last at 18.
TEST_F(IdeNumberColumn, TheDottedRuleLightsEvenPixelRowsWhateverTheRowsPosition) {
  const int rule = param.NumberLeft + param.NumberWidth - 1;
  for (int y : {0, 3, 20}) {
    SCOPED_TRACE(y);
    image.fill(kWhite);
    param.Y = y;
    param.LineNumber = 7;
    number.Paint(param, true);
    for (int row = y; row < y + 16; ++row)
      EXPECT_EQ(image.pixel(rule, row) == qRgb(0, 0, 160), row % 2 == 0) << row;
    // This covers x 30 to 62, from the end of the mark area to just before the rule, so ink found
    // here belongs to the digits.
    EXPECT_GT(CountColor(image, QRect(param.NumberLeft + 28, y, param.NumberWidth - 29, 16), qRgb(0, 0, 160)), 0);
    EXPECT_EQ(CountNotColor(image, QRect(0, 0, 100, y), kWhite), 0);
  }
}

TEST_F(IdeNumberColumn, MarksStandInTheirPlacesInTheirColours) {
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 200, 0), blue = qRgb(0, 0, 255);
  // The small dot's rectangle lies wholly inside the large one's, which is why a large dot can
  // hide it.
  const QRect largeDot(3, 4, 8, 8), smallDot(4, 5, 6, 6), arrow(13, 4, 5, 8);
  struct Row {
    const char* name;
    TProgNumberMarks marks;
    int red, green, blue;  // whether each colour shows: in the large dot, the small dot, the arrow
  };
  const Row rows[] = {
      {"none", {}, 0, 0, 0},
      {"large dot", {{true, RGB(255, 0, 0)}, {}, {}}, 1, 0, 0},
      {"the large dot hides the small one", {{true, RGB(255, 0, 0)}, {true, RGB(0, 200, 0)}, {}}, 1, 0, 0},
      {"small dot and arrow", {{}, {true, RGB(0, 200, 0)}, {true, RGB(0, 0, 255)}}, 0, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    image.fill(kWhite);
    number.SetMarks(row.marks);
    // Digits or the rule would put ink outside the marks and spoil the last count of the loop.
    number.SetShowNumber(false);
    param.Y = 0;
    number.Paint(param, true);
    EXPECT_EQ(CountColor(image, largeDot, red) > 0, row.red == 1);
    EXPECT_EQ(CountColor(image, smallDot, green) > 0, row.green == 1);
    EXPECT_EQ(CountColor(image, arrow, blue) > 0, row.blue == 1);
    // The union of two QRects is their bounding rectangle, here x 3 to 17 and y 4 to 11. The
    // difference is 0 only if nothing was painted outside it.
    EXPECT_EQ(CountNotColor(image, QRect(0, 0, 100, 16), kWhite) -
                  CountNotColor(image, largeDot | arrow, kWhite),
              0);
  }
}

// Of the ten rows from y 2, nine are face and the last, y 11, is shadow. All 540 face pixels are
// counted, so anything drawn there in the black DarkColor would fail the test.
TEST(IdeGauge, AFlatFaceWithOneShadowLineAtTheBottom) {
  test::FakeDrawSource source;
  source.Set(TKernelInfo::FaceColor, RGB(220, 220, 220));
  source.Set(TKernelInfo::ShadowColor, RGB(90, 90, 90));
  source.Set(TKernelInfo::DarkColor, RGB(0, 0, 0));
  source.Set(TKernelInfo::GaugeFrame, 1);
  source.Set(TKernelInfo::CharWidth, 8);
  source.Set(TKernelInfo::WrapColumn, 0);
  QImage image = SolidImage(60, 12, kWhite);
  TCanvas canvas(image);
  TProgGaugeDraw gauge;
  gauge.SetCanvas(&canvas);
  gauge.SetInfoSource(source.Hook());
  gauge.Paint(TGaugeDrawParam{0, 2, 60, 10, 5, 100});
  EXPECT_EQ(CountColor(image, QRect(0, 2, 60, 9), qRgb(220, 220, 220)), 60 * 9);
  EXPECT_EQ(CountColor(image, QRect(0, 11, 60, 1), qRgb(90, 90, 90)), 60);
  EXPECT_EQ(CountNotColor(image, QRect(0, 0, 60, 2), kWhite), 0);
}

}  // namespace
}  // namespace qm
