/*
 * Checks the ruler above the text by counting pixels: tick heights, labels, frame lines and the
 * caret's cell. The fixture loads colours and measures into the fake source before connecting the
 * drawer, and each test changes a few of them and paints again. The last two tests compare the
 * partial repaint after a caret move with a full one and bound the area it may touch.
 */
#include "editor/draw/GaugeDraw.h"

#include <gtest/gtest.h>

#include "tests/editor/draw/FakeDrawSource.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::CountColor;
using test::kWhite;
using test::SolidImage;

// The image's form of the colours given to the source: 0xC8 is 200, 0xDC is 220 and 0x50 is 80.
// kDark matches the blue that the frame test sets.
constexpr QRgb kTick = 0xFFC80000, kFace = 0xFFDCDCDC, kShadow = 0xFF005000, kDark = 0xFF000050;
constexpr int kTextLeft = 20, kGaugeCell = 8, kGaugeHeight = 16;

// Columns of 8 pixels from x = 20; the caret's cell is a band of rows 5-9.
class Gauge : public ::testing::Test {
protected:
  test::FakeDrawSource source;
  TGaugeDrawStd drawer;
  QImage image = SolidImage(200, kGaugeHeight, kWhite);
  TCanvas canvas{image};
  // The last two values are the first visible column, 0, and the caret's column, 3.
  TGaugeDrawParam param{0, 0, 200, kGaugeHeight, 0, 3};

  void SetUp() override {
    source.Set(TKernelInfo::GaugeColor, RGB(200, 0, 0));
    source.Set(TKernelInfo::FaceColor, RGB(220, 220, 220));
    source.Set(TKernelInfo::ShadowColor, RGB(0, 80, 0));
    source.Set(TKernelInfo::DarkColor, RGB(80, 0, 0));
    source.Set(TKernelInfo::CharWidth, kGaugeCell);
    source.Set(TKernelInfo::TextLeft, kTextLeft);
    source.Set(TKernelInfo::WrapColumn, 80);
    source.Set(TKernelInfo::GaugeLength, 10);
    drawer.SetCanvas(&canvas);
    drawer.SetInfoSource(source.Hook());
  }
  // Holds for a view that starts at column 0: column 10 is at x = 100.
  static int X(int column) { return kTextLeft + column * kGaugeCell; }
  int Tick(int column) const { return CountColor(image, QRect(X(column), 0, 1, kGaugeHeight), kTick); }
};

TEST_F(Gauge, TicksRiseFromTheRulersBottomByTheirColumnsRank) {
  // In the normal style multiples of 10 get 14 pixels and the others 7; the half style gives 5 and
  // 15 a middle height of 10. Column 3 is left out because the caret's band there has the tick
  // colour too.
  const struct {
    TGaugeStyle style;
    int column;
    int height;
  } rows[] = {
      {TGaugeStyle::gdsNormal, 0, 14}, {TGaugeStyle::gdsNormal, 10, 14}, {TGaugeStyle::gdsNormal, 1, 7},
      {TGaugeStyle::gdsNormal, 5, 7},  {TGaugeStyle::gdsHalf, 20, 14},   {TGaugeStyle::gdsHalf, 5, 10},
      {TGaugeStyle::gdsHalf, 15, 10},  {TGaugeStyle::gdsHalf, 1, 6},     {TGaugeStyle::gdsHalf, 9, 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.column);
    source.Change(TKernelInfo::GaugeStyle, static_cast<int>(row.style));
    drawer.Paint(param);
    EXPECT_EQ(Tick(row.column), row.height);
    // Ticks end one row above the bottom, which stays in the face colour, so a height of 14 covers
    // rows 1 to 14.
    EXPECT_EQ(image.pixel(X(row.column), kGaugeHeight - 2), kTick);
    EXPECT_EQ(image.pixel(X(row.column), kGaugeHeight - 1), kFace);
  }
  EXPECT_EQ(CountColor(image, QRect(0, 0, kTextLeft, kGaugeHeight), kTick), 0);
}

TEST_F(Gauge, TicksStopAtTheWrapColumn) {
  source.Change(TKernelInfo::WrapColumn, 5);
  drawer.Paint(param);
  // The tick on the wrap column itself is still drawn; nothing may follow to its right.
  EXPECT_EQ(Tick(5), 7);
  EXPECT_EQ(CountColor(image, QRect(X(5) + 1, 0, 200, kGaugeHeight), kTick), 0);
}

TEST_F(Gauge, ALengthBelowTwoDrawsNoTicksOrLabelsButTheCaretCell) {
  source.Change(TKernelInfo::ShowGaugeHelper, 1);
  for (int length : {0, 1, -3}) {
    SCOPED_TRACE(length);
    source.Change(TKernelInfo::GaugeLength, length);
    image.fill(kWhite);
    drawer.Paint(param);
    // The caret's band is 8 wide and 16 / 3 = 5 high, 40 pixels. The whole image holds no more
    // than that, so there are no ticks or labels.
    EXPECT_EQ(CountColor(image, image.rect(), kTick), kGaugeCell * (kGaugeHeight / 3));
    EXPECT_EQ(CountColor(image, QRect(X(3), 5, kGaugeCell, kGaugeHeight / 3), kTick), kGaugeCell * (kGaugeHeight / 3));
  }
}

TEST_F(Gauge, LabelsWriteTheColumnInTheGaugesBase) {
  // With the helper off, "10" is missing from the label's place.
  drawer.Paint(param);
  const QRect label10(X(10) + 2, kGaugeHeight - 9, 10, 7);
  // The tick of column 11, at x = 108, crosses this rectangle, so its pixels are counted before
  // the label appears.
  const int ticksOnly = CountColor(image, label10, kTick);
  source.Change(TKernelInfo::ShowGaugeHelper, 1);
  drawer.Paint(param);
  const QImage decimal = image.copy(label10);
  EXPECT_GT(CountColor(image, label10, kTick), ticksOnly + 10);
  // Column 16 in base 16 reads "10" too.
  source.Change(TKernelInfo::GaugeLength, 16);
  drawer.Paint(param);
  // The tick of column 17 lies as far into this rectangle as that of column 11 did in the first
  // one, so the two pictures can match pixel for pixel.
  EXPECT_EQ(image.copy(QRect(X(16) + 2, kGaugeHeight - 9, 10, 7)), decimal);
}

TEST_F(Gauge, TheFrameDrawsShadowAndDarkLinesAlongTheBottom) {
  source.Set(TKernelInfo::DarkColor, RGB(0, 0, 80));
  source.Set(TKernelInfo::GaugeFrame, 1);
  // Connecting again brings in the two values that were set silently above.
  drawer.SetInfoSource(source.Hook());
  drawer.Paint(param);
  EXPECT_EQ(CountColor(image, QRect(0, kGaugeHeight - 1, 200, 1), kDark), 200);
  // Only the part left of the text is checked for the shadow line, since ticks reach down to this
  // row further right.
  EXPECT_EQ(CountColor(image, QRect(0, kGaugeHeight - 2, kTextLeft, 1), kShadow), kTextLeft);
  EXPECT_EQ(CountColor(image, QRect(0, 0, kTextLeft, kGaugeHeight - 2), kFace), kTextLeft * (kGaugeHeight - 2));
}

TEST_F(Gauge, ACaretMoveLooksLikeAFullRepaint) {
  source.Change(TKernelInfo::ShowGaugeHelper, 1);
  source.Change(TKernelInfo::GaugeStyle, static_cast<int>(TGaugeStyle::gdsHalf));
  const struct {
    const char* name;
    // Column 40 would be at x = 340, outside the image, so that move only has to erase the old
    // cell.
    int first, caret;
  } moves[] = {{"to a labelled column", 0, 10}, {"one step", 0, 4}, {"scrolled", 2, 6}, {"out of view", 0, 40}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    drawer.Paint(param);
    const TGaugeDrawParam after{0, 0, 200, kGaugeHeight, move.first, move.caret};
    // Takes the new state together with the old first column and caret, and works on the picture
    // of the old state that is still in the image.
    drawer.PaintCaretMove(after, param.FirstColumn, param.CaretColumn);
    const QImage moved = image.copy();
    image.fill(kWhite);
    drawer.Paint(after);
    EXPECT_EQ(moved, image);
  }
}

TEST_F(Gauge, ACaretMoveWithinTheViewRepaintsOnlyTheTwoCells) {
  drawer.Paint(param);
  // Wiping the picture first makes whatever the caret move paints stand out against white.
  image.fill(kWhite);
  drawer.PaintCaretMove({0, 0, 200, kGaugeHeight, 0, 6}, 0, 3);
  // The old cell may be redrawn over its full height, but the new one only in its band, rows 5 to
  // 9.
  const QRegion touched =
      QRegion(QRect(X(3), 0, kGaugeCell, kGaugeHeight)) + QRect(X(6), 5, kGaugeCell, kGaugeHeight / 3);
  int outside = 0;
  for (int y = 0; y < kGaugeHeight; ++y)
    for (int x = 0; x < 200; ++x) outside += !touched.contains(QPoint(x, y)) && image.pixel(x, y) != kWhite;
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace qm
