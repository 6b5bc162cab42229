/*
 * Pins down the plain line number column: the text of a number, the digits reserved for a line
 * count, and the pixels painted. The fixture hooks a fake source of colours and font to the drawer
 * and paints into a small white image. The tests then count pixels of one colour inside rectangles
 * worked out from the column's own width.
 */
#include "editor/draw/NumberDraw.h"

#include <gtest/gtest.h>

#include <climits>

#include "editor/draw/DrawFontMeasure.h"
#include "tests/editor/draw/FakeDrawSource.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::CountColor;
using test::CountNotColor;
using test::kWhite;
using test::SolidImage;

// INT_MIN is the row to watch: its magnitude does not fit in int32_t, so a conversion that negates
// the value first would overflow.
TEST(NumberDraw, DecimalTextOfEverySignedValue) {
  const struct {
    int32_t value;
    std::u16string text;
  } rows[] = {{0, u"0"}, {7, u"7"}, {1234, u"1234"}, {-12, u"-12"}, {INT_MAX, u"2147483647"}, {INT_MIN, u"-2147483648"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(DecimalText(row.value), row.text);
  }
}

// The result is the number of decimal digits plus one, so 99999 gives 6. Zero counts as having no
// digits and gives 1.
TEST(NumberDraw, DigitCountLeavesRoomForOneMoreDigit) {
  TNumberDrawStd drawer;
  const std::pair<int32_t, int32_t> rows[] = {{0, 1}, {1, 2}, {9, 2}, {10, 3}, {99999, 6}, {INT_MAX, 11}};
  for (const auto& [count, digits] : rows) {
    SCOPED_TRACE(count);
    EXPECT_EQ(drawer.DigitCount(count), digits);
  }
}

class NumberColumn : public ::testing::Test {
protected:
  test::FakeDrawSource source;
  TNumberDrawStd drawer;
  QImage image = SolidImage(80, 20, kWhite);
  TCanvas canvas{image};
  TMOXDrawParam param;
  int zero = 0;

  void SetUp() override {
    source.Set(TKernelInfo::NumberColor, RGB(0, 0, 160));
    source.Set(TKernelInfo::TopMargin, 1);
    drawer.SetCanvas(&canvas);
    drawer.SetInfoSource(source.Hook());
    zero = MeasureTextWidth(CreateQFont(test::FakeDrawSource::Font()), u"0");
    param.NumberLeft = 4;
    param.NumberWidth = drawer.ColumnWidth(5);
    param.RowHeight = 20;
  }
};

TEST_F(NumberColumn, TheWidthIsTheDigitsOfTheFontsZeroAndTwoPixels) {
  EXPECT_EQ(zero, 8);
  EXPECT_EQ(drawer.ColumnWidth(4), 4 * zero + 2);
  EXPECT_EQ(drawer.ColumnWidth(0), 2);
}

TEST_F(NumberColumn, LineNumbersStandRightAlignedBeforeTheRuleAndContinuedRowsShowOnlyTheRule) {
  const QRgb ink = qRgb(0, 0, 160);
  // With a zero 8 pixels wide the column is 5 * 8 + 2 = 42 wide. That puts the rule at x 4 + 42 -
  // 1 = 45, the gap at 44 and the two digits at 28 to 43.
  const int rule = param.NumberLeft + param.NumberWidth - 1;
  // A row that starts a line shows its number (both styles); a wrapped row's continuation
  // shows none in the editor style.
  for (bool withNumber : {true, false}) {
    SCOPED_TRACE(withNumber);
    image.fill(kWhite);
    param.LineNumber = 42;
    drawer.Paint(param, withNumber);
    EXPECT_EQ(CountColor(image, QRect(rule, 0, 1, 20), ink), 20);
    EXPECT_EQ(CountNotColor(image, QRect(rule - 1, 0, 1, 20), kWhite), 0);  // the gap
    const QRect digits(rule - 1 - 2 * zero, 0, 2 * zero, 20);
    EXPECT_EQ(CountColor(image, digits, ink) > 0, withNumber);
    EXPECT_EQ(CountNotColor(image, QRect(0, 0, digits.left(), 20), kWhite), 0);
    EXPECT_EQ(CountNotColor(image, QRect(rule + 1, 0, 80, 20), kWhite), 0);
  }
  // A number too wide for the column stays inside it.
  image.fill(kWhite);
  // Eleven characters against room for five digits; the check is that nothing spills over the
  // column's left edge.
  param.LineNumber = INT_MIN;
  drawer.Paint(param, true);
  EXPECT_EQ(CountNotColor(image, QRect(0, 0, param.NumberLeft, 20), kWhite), 0);
}

}  // namespace
}  // namespace qm
