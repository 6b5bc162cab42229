/*
 * Checks a scroll bar that takes an inclusive maximum and a page size, and reports user actions to
 * its owner as scroll codes instead of moving by itself. The tests act through Qt's slider calls
 * and then compare the logged codes with the bar's position.
 */
#include "platform/gui/ScrollBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Writes down each scroll code with its position and, like the panes, follows the thumb on
// SB_THUMBPOSITION only.
struct ScrollLog {
  std::vector<std::pair<int, int32_t>> codes;
  bool follow = true;
  void Scrolled(TScrollBar* bar, int code, int32_t position) {
    codes.emplace_back(code, position);
    if (follow && code == SB_THUMBPOSITION) bar->SetPosition(position);
  }
};

using Codes = std::vector<std::pair<int, int32_t>>;

TEST(ScrollBar, TheMaximumIsIncludedAndThePositionKeepsAWholePageInside) {
  TScrollBar bar(Qt::Vertical);
  // The last page of 10 within 0 to 99 starts at 90, so 95 is cut to 90. Qt's own maximum is that
  // last start, while Max() still gives 99.
  bar.SetScrollInfo(0, 99, 10, 95, true);
  EXPECT_EQ(bar.Position(), 90);
  EXPECT_EQ(bar.Max(), 99);
  EXPECT_EQ(bar.Page(), 10);
  EXPECT_EQ(bar.maximum(), 90);
  EXPECT_EQ(bar.pageStep(), 10);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
}

TEST(ScrollBar, ABarWithNothingToScrollIsDisabledNotHidden) {
  TScrollBar bar(Qt::Horizontal);
  bar.SetScrollInfo(0, 9, 10, 3, true);
  EXPECT_FALSE(bar.isEnabled());
  EXPECT_EQ(bar.Position(), 0);
  bar.SetScrollInfo(0, 99, 10, 3, true);
  EXPECT_TRUE(bar.isEnabled());
  // The final false keeps the bar enabled with nothing to scroll; the page of 50 is cut to the ten
  // positions there are.
  bar.SetScrollInfo(0, 9, 50, 0, false);
  EXPECT_TRUE(bar.isEnabled());
  EXPECT_EQ(bar.Page(), 10);
}

TEST(ScrollBar, ClicksBecomeScrollCodesAndTheOwnerMovesTheBar) {
  TScrollBar bar(Qt::Vertical);
  ScrollLog log;
  bar.OnScroll = TScrollBar::TScrollEvent::Of<&ScrollLog::Scrolled>(&log);
  bar.SetScrollInfo(0, 99, 10, 50, true);
  // The log does not react to these codes, so each one reports the unchanged position 50.
  for (auto action : {QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd,
                      QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderPageStepAdd,
                      QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum})
    bar.triggerAction(action);
  EXPECT_EQ(log.codes, (Codes{{SB_LINEUP, 50}, {SB_LINEDOWN, 50}, {SB_PAGEUP, 50}, {SB_PAGEDOWN, 50},
                              {SB_TOP, 50}, {SB_BOTTOM, 50}}));
  EXPECT_EQ(bar.Position(), 50);
}

TEST(ScrollBar, DraggingTheThumbTracksAndThenSetsThePosition) {
  TScrollBar bar(Qt::Vertical);
  ScrollLog log;
  bar.OnScroll = TScrollBar::TScrollEvent::Of<&ScrollLog::Scrolled>(&log);
  bar.SetScrollInfo(0, 99, 10, 0, true);
  bar.setSliderDown(true);
  bar.setSliderPosition(30);
  bar.setSliderPosition(40);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(bar.TrackPosition(), 40);
  // Letting go sends SB_THUMBPOSITION, on which the log sets the position, and then SB_ENDSCROLL.
  bar.setSliderDown(false);
  EXPECT_EQ(log.codes, (Codes{{SB_THUMBTRACK, 30}, {SB_THUMBTRACK, 40}, {SB_THUMBPOSITION, 40}, {SB_ENDSCROLL, 40}}));
  EXPECT_EQ(bar.Position(), 40);

  log.codes.clear();
  // An owner that ignores the drop gets the old position back: the thumb returns from 70 to 40.
  log.follow = false;
  bar.setSliderDown(true);
  bar.setSliderPosition(70);
  bar.setSliderDown(false);
  EXPECT_EQ(bar.Position(), 40);
  EXPECT_EQ(bar.TrackPosition(), 40);
}

}  // namespace
}  // namespace qm
