// The program's own progress bar: which cells the position lights, from which edge, the gradient's
// bands and the fade colour, an empty range and a collapsed bar drawing nothing lit, and
// positions that look alike costing no repaint.
#include "ui/XProgressBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>

namespace qm {
namespace {

constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kBlue = RGB(0, 0, 255);
constexpr TColor kGray = RGB(128, 128, 128);
constexpr TColor kYellow = RGB(255, 255, 0);
constexpr TColor kRed = RGB(255, 0, 0);

class XProgressBarTest : public testing::Test {
protected:
  XProgressBarTest() {
    bar_.SetColor(kWhite);
    bar_.SetCellColor(kBlue);
    bar_.SetShadowColor(kGray);
  }
  // grab() renders the widget anew without showing it, so a setter's effect is read at once, with
  // no event loop. x and y count from the widget's corner, border included.
  TColor Pixel(int x, int y) { return FromQColor(bar_.grab().toImage().pixelColor(x, y)); }

  TXProgressBar bar_;
};

TEST_F(XProgressBarTest, TheDefaultBarLaysOutItsCellsInsideBorderAndMargin) {
  EXPECT_EQ(bar_.size(), QSize(150, 18));
  EXPECT_EQ(bar_.Max(), 100);
  EXPECT_EQ(bar_.Step(), 10);
  const TXProgressLayout layout = bar_.Layout();
  EXPECT_EQ(layout.Bar, QRect(2, 2, 146, 14));
  EXPECT_EQ(layout.Thickness, 13);
  // Cells start every 10 pixels, 8 of body, one of shadow and one of gap, so 146 pixels hold 14
  // whole ones and a clipped fifteenth.
  EXPECT_EQ(layout.CellLength, 8);
  EXPECT_EQ(layout.Cells, 15) << "the last one clipped by the bar's end";
  EXPECT_EQ(layout.TrackLength, 146);
}

TEST_F(XProgressBarTest, ThePositionLightsItsShareOfCellsFromTheStartEdge) {
  struct Case {
    int32_t position;
    int32_t lit;
  };
  // A cell that is only begun counts as lit: 50 of 100 over 15 cells is 7.5 and lights 8, and 1 is
  // 0.15 and lights 1. Positions outside the range give the count of the nearer end.
  const Case cases[] = {{0, 0}, {1, 1}, {50, 8}, {99, 15}, {100, 15}, {150, 15}, {-5, 0}};
  for (const Case& c : cases) {
    bar_.SetPosition(c.position);
    EXPECT_EQ(bar_.LitCells(), c.lit) << c.position;
  }
  bar_.SetPosition(50);
  EXPECT_EQ(Pixel(2 + 70 + 4, 6), kBlue) << "the eighth cell";
  EXPECT_EQ(Pixel(2 + 80 + 4, 6), kWhite) << "the ninth is dark";
  EXPECT_EQ(Pixel(2 + 8, 8), kGray) << "a lit cell's shadow";
  EXPECT_EQ(Pixel(2 + 9, 8), kWhite) << "the gap between cells";
  EXPECT_EQ(Pixel(0, 0), FromQColor(ToQColor(clBtnShadow))) << "the narrow sunken border";

  bar_.SetReversed(true);
  // The bar's last column is 147, so counted from the right the first slot starts at 138 and the
  // eighth at 68.
  EXPECT_EQ(Pixel(147 - 9 - 70 + 4, 6), kBlue) << "from the right";
  EXPECT_EQ(Pixel(147 - 9 - 80 + 4, 6), kWhite);
  EXPECT_EQ(Pixel(6, 6), kWhite);
}

TEST_F(XProgressBarTest, AVerticalBarGrowsAlongItsHeight) {
  // The test turns the size itself: SetOrientation leaves width and height alone, as the expected
  // rectangle shows.
  bar_.resize(18, 150);
  bar_.SetOrientation(TProgressBarOrientation::pbVertical);
  EXPECT_EQ(bar_.Layout().Bar, QRect(2, 2, 14, 146));
  bar_.SetPosition(10);
  EXPECT_EQ(bar_.LitCells(), 2);
  EXPECT_EQ(Pixel(6, 2 + 10 + 4), kBlue);
  EXPECT_EQ(Pixel(6, 2 + 20 + 4), kWhite);
}

TEST_F(XProgressBarTest, TheGradientRunsFromStartToEndColourInBandsAndTheFadeFollowsThePosition) {
  bar_.SetStartColor(kYellow);
  bar_.SetEndColor(kRed);
  EXPECT_EQ(bar_.GradientBandColor(0), kYellow);
  EXPECT_EQ(bar_.GradientBandColor(1023), kRed);
  // Green falls by 255 * 511 / 1023, about 127.4, which leaves 127.6, cut to 127.
  EXPECT_EQ(bar_.GradientBandColor(511), RGB(255, 127, 0));
  bar_.SetStyle(TXProgressBarStyle::xsGradation);
  bar_.SetSmooth(true);
  bar_.SetPosition(100);
  EXPECT_EQ(bar_.LitLength(), 145);
  // Each pixel shows the last band that covers it.
  const auto bandAt = [](int32_t x, int32_t length) {
    // Integer division leaves most of the 1024 bands empty on 145 pixels. Bands 0 to 6 end at 0;
    // band 7 runs from 1015 / 1024 = 0 to 1160 / 1024 = 1, so it alone covers pixel 0.
    int32_t band = 0;
    for (int32_t k = 0; k < 1024; ++k)
      if (k * length / 1024 <= x && x < (k + 1) * length / 1024) band = k;
    return band;
  };
  EXPECT_EQ(bandAt(0, 145), 7);
  EXPECT_EQ(Pixel(2, 6), bar_.GradientBandColor(7));
  EXPECT_EQ(Pixel(2 + 72, 6), bar_.GradientBandColor(bandAt(72, 145)));
  const TColor last = Pixel(2 + 144, 6);
  // TColor keeps red in the low byte and green in the next.
  EXPECT_EQ(last & 0xFF, 255u);
  EXPECT_LE((last >> 8) & 0xFF, 2u) << "the last band is the end colour";
  bar_.SetReversed(true);
  EXPECT_EQ(bar_.GradientBandColor(0), kRed) << "reversed, the colours change places";
  // Band 7 still lies at the left: reversing swaps the colours, not the places of the bands.
  EXPECT_EQ(Pixel(2, 6), bar_.GradientBandColor(7));
  EXPECT_EQ((Pixel(2, 6) >> 8) & 0xFF, 1u) << "near the end colour";

  bar_.SetStyle(TXProgressBarStyle::xsFade);
  bar_.SetReversed(false);
  bar_.SetPosition(25);
  EXPECT_EQ(bar_.FadeColor(), RGB(255, 191, 0));
  EXPECT_EQ(Pixel(4, 6), RGB(255, 191, 0));
}

TEST_F(XProgressBarTest, AnEmptyRangeOrACollapsedBarLightsNothing) {
  bar_.SetPosition(40);
  // Max now equals Min, so there is no span to take a share of.
  bar_.SetMax(0);
  EXPECT_EQ(bar_.Min(), 0);
  EXPECT_EQ(bar_.Position(), 0) << "the position follows the maximum down";
  EXPECT_EQ(bar_.LitCells(), 0);
  bar_.SetSmooth(true);
  EXPECT_EQ(bar_.LitLength(), 0);
  bar_.SetStyle(TXProgressBarStyle::xsFade);
  EXPECT_EQ(bar_.FadeColor(), FromQColor(ToQColor(bar_.StartColor())));
  EXPECT_EQ(Pixel(6, 6), kWhite);

  TXProgressBar narrow;
  narrow.SetColor(kWhite);
  // Two margins of 80 outgrow the width of 150; the bar must stop at 0 and not turn negative.
  narrow.SetMargin(80);
  narrow.SetPosition(100);
  EXPECT_EQ(narrow.Layout().Bar.width(), 0);
  EXPECT_EQ(FromQColor(narrow.grab().toImage().pixelColor(75, 9)), kWhite);
}

class XProgressBarPaints : public TXProgressBar {
public:
  int paints = 0;

protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    TXProgressBar::paintEvent(event);
  }
};

TEST(XProgressBarRepaintTest, OnlyAChangeThatShowsAsksForAPaintAndManyChangesGiveOne) {
  XProgressBarPaints bar;
  bar.show();
  QApplication::processEvents();
  // Showing may paint more than once, so later counts are measured from here.
  const int settled = bar.paints;
  bar.SetPosition(50);
  bar.SetPosition(51);  // the same eight cells
  QApplication::processEvents();
  EXPECT_EQ(bar.paints, settled + 1);
  bar.SetPosition(52);
  QApplication::processEvents();
  EXPECT_EQ(bar.paints, settled + 1) << "nothing new to show";
  // These steps light cells nine to fifteen, yet with no event loop turn between them their update
  // requests merge into one paint.
  for (int32_t position = 53; position <= 100; ++position) bar.SetPosition(position);
  QApplication::processEvents();
  EXPECT_EQ(bar.paints, settled + 2);
}

}  // namespace
}  // namespace qm
