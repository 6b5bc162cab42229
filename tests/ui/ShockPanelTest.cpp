// The busy bar: its pattern for each style as a pure function of phase and length, the phase's
// movement in 64 bits, the timer that runs only while the panel is enabled, short ticks adding up,
// and the pixels painted.
#include "ui/ShockPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"
#include "ui/ShockFrame.h"

namespace qm {
namespace {

constexpr TColor Gray(uint8_t value) { return RGB(value, value, value); }

// Back grey 200, fore black: the weight w of P shows as 200 x w / P.
std::vector<TColor> Frame(TSPStyle style, int32_t length, int32_t ratio, int32_t phase) {
  TShockFrame frame;
  frame.Style = style;
  frame.Length = length;
  // The ratio counts thousandths of the length, cut to a whole number: P = 8 x 500 / 1000 = 4. The
  // odd ratios below just reach their P: 7 x 572 = 4004 gives 4, where 571 would give 3.
  frame.SockRatio = ratio;
  frame.Phase = phase;
  frame.BackColor = Gray(200);
  frame.ForeColor = Gray(0);
  return ShockFrameColors(frame);
}

std::vector<TColor> Grays(std::initializer_list<uint8_t> values) {
  std::vector<TColor> colors;
  for (uint8_t value : values) colors.push_back(Gray(value));
  return colors;
}

TEST(ShockFrameTest, EachStyleGivesItsPatternForAPhase) {
  struct Case {
    const char* what;
    TSPStyle style;
    int32_t length, ratio, phase;
    std::vector<TColor> colors;
  };
  // In the streams, position x shows entry (x + phase) mod 2P of the band, so phase 3 starts at
  // 50. Spout and swallow read the band outwards from the centre: swallow at phase 4 shows entries
  // 4, 5 and 6 from position 3 on. The reflection has its peak at 4 for phase 5, with the tail to
  // its left; at phase 15 it is at 20 - 15 = 5, with the tail to its right.
  const Case cases[] = {
      // P = 4: a band 8 long from BackColor to ForeColor and back.
      {"stream", TSPStyle::skStream, 8, 500, 0, Grays({200, 150, 100, 50, 0, 50, 100, 150})},
      {"stream, phase 3", TSPStyle::skStream, 8, 500, 3, Grays({50, 0, 50, 100, 150, 200, 150, 100})},
      {"back stream as stream", TSPStyle::skBackStream, 8, 500, 0, Grays({200, 150, 100, 50, 0, 50, 100, 150})},
      // Mirrored about the centre 3; the odd last position repeats the last colour.
      {"spout, odd length", TSPStyle::skSpout, 7, 572, 0, Grays({100, 150, 200, 200, 150, 100, 100})},
      {"swallow, phase 4", TSPStyle::skSwallow, 6, 667, 4, Grays({100, 50, 0, 0, 50, 100})},
      // L = 10, P = 3: Mix 0, 66, 133, 200.
      {"reflection going out", TSPStyle::skReflection, 10, 300, 5, Grays({200, 200, 133, 66, 0, 200, 200, 200, 200, 200})},
      {"reflection, tail folded at the start", TSPStyle::skReflection, 10, 300, 1,
       Grays({0, 133, 200, 200, 200, 200, 200, 200, 200, 200})},
      {"reflection coming back", TSPStyle::skReflection, 10, 300, 15, Grays({200, 200, 200, 200, 200, 0, 66, 133, 200, 200})},
      {"reflection turning at the end", TSPStyle::skReflection, 10, 300, 10,
       Grays({200, 200, 200, 200, 200, 200, 200, 200, 133, 66})},
      {"no gradient: background only", TSPStyle::skStream, 10, 50, 3, std::vector<TColor>(10, Gray(200))},
      {"no length", TSPStyle::skReflection, 0, 1000, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Frame(c.style, c.length, c.ratio, c.phase), c.colors);
  }
}

TEST(ShockFrameTest, ThePhaseMovesByTheStepWithinItsRangeAndTheBandsMoveWithIt) {
  struct Case {
    TSPStyle style;
    int32_t phase;
    int64_t step;
    int32_t after;
  };
  // L = 8, P = 4: bands wrap at 8, the reflection at 16.
  const int64_t huge = int64_t{1} << 40;  // a multiple of 16
  // Back stream, swallow and reflection add the step, stream and spout subtract it: 7 + 3 = 10
  // wraps to 2, and 0 - 3 wraps to 5 rather than staying negative. The huge step is a multiple of
  // both ranges, so only what is added to it moves the phase.
  const Case cases[] = {
      {TSPStyle::skBackStream, 7, 3, 2},  {TSPStyle::skStream, 0, 3, 5},        {TSPStyle::skSwallow, 6, 2, 0},
      {TSPStyle::skSpout, 1, 2, 7},       {TSPStyle::skReflection, 15, 3, 2},   {TSPStyle::skReflection, 0, huge + 5, 5},
      {TSPStyle::skStream, 0, huge + 3, 5}, {TSPStyle::skBackStream, 1, huge, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    EXPECT_EQ(AdvanceShockPhase(c.style, c.phase, c.step, 8, 500), c.after);
  }
  // Here P = 10 x 50 / 1000 = 0, which would leave a range of zero to wrap in.
  EXPECT_EQ(AdvanceShockPhase(TSPStyle::skStream, 3, 5, 10, 50), 0) << "no gradient, no range";
  // Back stream: what position x + 2 showed, x shows after a step of 2.
  const std::vector<TColor> before = Frame(TSPStyle::skBackStream, 12, 250, 1);
  // P is 12 x 250 / 1000 = 3, so the band is 6 long and the phase goes from 1 to 3.
  const std::vector<TColor> after = Frame(TSPStyle::skBackStream, 12, 250, AdvanceShockPhase(TSPStyle::skBackStream, 1, 2, 12, 250));
  // The last two positions are left out, as what they show now lay beyond the end before.
  for (size_t x = 0; x + 2 < before.size(); ++x) EXPECT_EQ(after[x], before[x + 2]) << x;
}

class ShockPanelTest : public testing::Test {
protected:
  // The clock is declared before the panel, so it exists when the panel is constructed with its
  // timer already running, and it outlives the panel.
  TManualTickClock clock_;
  std::unique_ptr<TShockPanel> panel_ = std::make_unique<TShockPanel>();
};

TEST_F(ShockPanelTest, TheTimerRunsOnlyWhileEnabledAndARestartTakesAFreshStart) {
  EXPECT_EQ(panel_->Speed(), 1000u);
  EXPECT_EQ(panel_->SockRatio(), 1000);
  EXPECT_EQ(panel_->Style(), TSPStyle::skReflection);
  EXPECT_TRUE(HasTimer(panel_.get(), TShockPanel::kTimerId));
  int ticks = 0;
  panel_->OnSock = [&] { ++ticks; };
  panel_->setEnabled(false);
  EXPECT_FALSE(HasTimer(panel_.get(), TShockPanel::kTimerId));
  clock_.Advance(500);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(panel_->Phase(), 0);
  panel_->setEnabled(true);
  EXPECT_TRUE(HasTimer(panel_.get(), TShockPanel::kTimerId));
  // The new start is the current time, so the 500 ms spent disabled are not made up by a jump.
  EXPECT_EQ(panel_->StartTick(), clock_.Now());
  clock_.Advance(10);
  EXPECT_EQ(ticks, 1);
}

TEST_F(ShockPanelTest, TheReflectionCrossesInOneSpeedAndShortTicksAddUp) {
  panel_->resize(300, 20);
  // The reflection's range is twice the length, 0..599 here. One speed of 1000 ms covers 300
  // pixels, the turning point, and the second reaches 600, which wraps to 0.
  clock_.Advance(1000);
  EXPECT_EQ(panel_->Phase(), 300) << "at the far end after one second";
  clock_.Advance(1000);
  EXPECT_EQ(panel_->Phase(), 0) << "back at the start after the next";

  panel_->SetSpeed(10000);  // 0.3 pixel per tick
  const uint32_t start = panel_->StartTick();
  // After 30 ms only 0.9 pixel is due, so neither the phase nor the start tick moves. Taking a new
  // start on every tick would drop the fraction and the bar would never move; at 40 ms 1.2 pixels
  // are due and one is taken.
  clock_.Advance(30);
  EXPECT_EQ(panel_->Phase(), 0);
  EXPECT_EQ(panel_->StartTick(), start) << "the time keeps adding up";
  clock_.Advance(10);
  EXPECT_EQ(panel_->Phase(), 1);

  // A phase has no meaning across styles, since the reflection wraps at twice the length and the
  // streams at 2P.
  panel_->SetStyle(TSPStyle::skStream);
  EXPECT_EQ(panel_->Phase(), 0) << "a new style starts over";
}

TEST_F(ShockPanelTest, ThePanelPaintsItsFrameAndNothingButItsBackgroundWithoutSpeedOrGradient) {
  panel_->resize(40, 6);
  panel_->SetBackColor(Gray(200));
  panel_->SetForeColor(RGB(0, 0, 255));
  panel_->SetStyle(TSPStyle::skStream);
  panel_->SetSockRatio(250);
  // Each call grabs the panel anew, so later property changes are seen. One row is enough, because
  // the horizontal pattern varies only with x.
  const auto pixels = [&] {
    const QImage image = panel_->grab().toImage();
    std::vector<TColor> colors;
    for (int x = 0; x < image.width(); ++x) colors.push_back(FromQColor(image.pixelColor(x, 3)));
    return colors;
  };
  // P is 40 x 250 / 1000 = 10. The clock has not advanced, so the colours read here belong to the
  // same phase as the pixels.
  const std::vector<TColor> frame = panel_->FrameColors();
  EXPECT_EQ(pixels(), frame);
  EXPECT_EQ(frame[0], Gray(200));
  EXPECT_EQ(frame[10], RGB(0, 0, 255)) << "the peak at P";

  panel_->SetKind(TSPKind::skVertical);
  const QImage vertical = panel_->grab().toImage();
  EXPECT_EQ(FromQColor(vertical.pixelColor(20, 0)), Gray(200));
  // In the vertical kind the frame is indexed by y, so row 3 must show entry 3 in whatever column
  // is read.
  EXPECT_EQ(FromQColor(vertical.pixelColor(20, 3)), panel_->FrameColors()[3]);

  panel_->SetKind(TSPKind::skHorizon);
  // A speed of 0 gives no time per crossing to divide by; the panel shows its bare background and
  // the phase stays put.
  panel_->SetSpeed(0);
  EXPECT_EQ(pixels(), std::vector<TColor>(40, Gray(200)));
  clock_.Advance(100);
  EXPECT_EQ(panel_->Phase(), 0);
  // The speed is restored first, so the bare background that follows comes from the ratio alone.
  panel_->SetSpeed(1000);
  panel_->SetSockRatio(1);  // 40 x 1 div 1000 = 0
  EXPECT_EQ(pixels(), std::vector<TColor>(40, Gray(200)));
}

}  // namespace
}  // namespace qm
