// The scroll bar's range, page limit and scroll-code arithmetic, and its errors.
#include "editor/window/NeoScrollBar.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "editor/window/SkipScrollBar.h"
#include "editor/window/WheelScrollBar.h"
#include "platform/gui/ScrollBar.h"

namespace qm {
namespace {

// Counts the change events and keeps the scroll codes in the order they came. The position arrives
// by reference, so a replaceWith of 0 or more overrides where the bar is about to go; -1 leaves it
// alone.
struct TBarRecorder {
  int changes = 0;
  std::vector<int> codes;
  int32_t replaceWith = -1;
  void Changed(TNeoScrollBar*) { ++changes; }
  void Scrolled(TNeoScrollBar*, int code, int32_t& position) {
    codes.push_back(code);
    if (replaceWith >= 0) position = replaceWith;
  }
};

class NeoScrollBarTest : public testing::Test {
protected:
  // Both events are bound before any test acts, so the counts include changes made through
  // SetParams and not just those the user makes.
  NeoScrollBarTest() {
    bar.OnChange = TNeoScrollBar::TNotifyEvent::Of<&TBarRecorder::Changed>(&recorder);
    bar.OnScroll = TNeoScrollBar::TScrollEvent::Of<&TBarRecorder::Scrolled>(&recorder);
  }
  // What the user does on the bar: a scroll action, or a thumb drag to a place.
  void Act(QAbstractSlider::SliderAction action) { bar.SystemBar()->triggerAction(action); }

  TNeoScrollBar bar;
  TBarRecorder recorder;
};

TEST_F(NeoScrollBarTest, BadRangeRaisesItsErrorAndChangesNothing) {
  bar.SetParams(3, 0, 0, 50);
  // The arguments are position, min, page and max. The first row has a min above its max, 10 over
  // 9, and the second a negative page. The position 5 passed along is valid, so finding 3
  // afterwards shows that the call is refused as a whole.
  for (auto [min, page, max] : {std::tuple{10, 0, 9}, std::tuple{0, -1, 50}}) {
    try {
      bar.SetParams(5, min, page, max);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& error) {
      EXPECT_STREQ(error.what(), "スクロールバー プロパティが範囲を越えました");
    }
    EXPECT_EQ(bar.Position(), 3);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 50);
  }
}

TEST_F(NeoScrollBarTest, PositionIsClampedAndChangeFiresOnlyWhenItMoves) {
  bar.SetParams(500, 0, 10, 99);
  EXPECT_EQ(bar.Position(), 99);  // the range, not the page, bounds the position
  EXPECT_EQ(recorder.changes, 1);
  // Setting the same values again and changing just the page leave the position at 99, so the
  // count stays at 1. Lowering the max to 50 does move it, and that counts as a change too.
  bar.SetParams(99, 0, 10, 99);
  bar.SetPageSize(20);
  EXPECT_EQ(recorder.changes, 1);
  bar.SetMax(50);
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_EQ(recorder.changes, 2);
}

TEST_F(NeoScrollBarTest, PageLimiterKeepsTheLastPageInsideTheRange) {
  bar.SetParams(0, 0, 10, 99);
  bar.SetPageLimiter(true);
  // With the limiter the highest position is max - page + 1 = 99 - 10 + 1 = 90, the start of the
  // last full page.
  bar.SetPosition(95);
  EXPECT_EQ(bar.Position(), 90);
  bar.SetParams(0, 0, 200, 99);  // a page larger than the range goes no lower than Min
  // Here the limit would be 99 - 200 + 1 = -100, below Min, so Min wins and every request ends at
  // 0.
  bar.SetPosition(50);
  EXPECT_EQ(bar.Position(), 0);
}

TEST_F(NeoScrollBarTest, SwitchingPageLimiterOnPullsBackThePosition) {
  // The limiter is off at first, so 95 is allowed; switching it on must apply the limit of 90 at
  // once, without waiting for the next SetPosition.
  bar.SetParams(95, 0, 10, 99);
  bar.SetPageLimiter(true);
  EXPECT_EQ(bar.Position(), 90);
}

TEST_F(NeoScrollBarTest, ScrollCodesMoveByTheStepsAndStayInRange) {
  struct TRow {
    const char* name;
    int32_t from;
    QAbstractSlider::SliderAction action;
    int code;
    int32_t to;
  };
  // Line steps move by the small change of 3 and page steps by the large change of 10. From 5, a
  // page up would reach -5 and stops at 0.
  const std::vector<TRow> rows = {
      {"line down", 40, QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN, 43},
      {"line up", 40, QAbstractSlider::SliderSingleStepSub, SB_LINEUP, 37},
      {"page down", 40, QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN, 50},
      {"page up", 40, QAbstractSlider::SliderPageStepSub, SB_PAGEUP, 30},
      {"page up below min", 5, QAbstractSlider::SliderPageStepSub, SB_PAGEUP, 0},
      {"top", 40, QAbstractSlider::SliderToMinimum, SB_TOP, 0},
      // Bottom is Max, past the last page start the system bar stops at (90).
      {"bottom", 40, QAbstractSlider::SliderToMaximum, SB_BOTTOM, 99},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    bar.SetParams(row.from, 0, 10, 99);
    bar.SetSmallChange(3);
    bar.SetLargeChange(10);
    // Cleared after the set-up, so that the list holds just what the action reports: exactly one
    // code for each action.
    recorder.codes.clear();
    Act(row.action);
    EXPECT_EQ(bar.Position(), row.to);
    EXPECT_EQ(recorder.codes, std::vector<int>{row.code});
  }
}

TEST_F(NeoScrollBarTest, ThumbTrackTakesTheTrackPosition) {
  bar.SetParams(0, 0, 10, 99);
  // Qt reports slider moves as dragging only while the slider is down, so it has to be pressed
  // before it is moved.
  bar.SystemBar()->setSliderDown(true);
  bar.SystemBar()->setSliderPosition(42);
  EXPECT_EQ(bar.Position(), 42);
  EXPECT_EQ(recorder.codes, std::vector<int>{SB_THUMBTRACK});
}

TEST_F(NeoScrollBarTest, ScrollHandlerMayChangeTheNewPosition) {
  bar.SetParams(40, 0, 10, 99);
  // The handler runs before the position is stored, so its 7 replaces the result of the step from
  // 40.
  recorder.replaceWith = 7;
  Act(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar.Position(), 7);
}

TEST_F(NeoScrollBarTest, StepsNearTheEndsOfTheIntegerRangeDoNotWrap) {
  // Ten more than INT32_MAX - 1 does not fit in 32 bits; a plain sum would wrap to a negative
  // position. The step must end at INT32_MAX, and the one below at INT32_MIN.
  bar.SetParams(INT32_MAX - 1, INT32_MIN, 0, INT32_MAX);
  bar.SetLargeChange(10);
  Act(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar.Position(), INT32_MAX);
  bar.SetParams(INT32_MIN + 1, INT32_MIN, 0, INT32_MAX);
  Act(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(bar.Position(), INT32_MIN);
}

TEST_F(NeoScrollBarTest, StepsAreKeptInTheirRange) {
  // Steps are pulled to the nearest allowed value instead of raising an error: 100000 becomes
  // 32767 and 0 becomes 1.
  bar.SetLargeChange(100000);
  bar.SetSmallChange(0);
  EXPECT_EQ(bar.LargeChange(), 32767);
  EXPECT_EQ(bar.SmallChange(), 1);
}

TEST_F(NeoScrollBarTest, SystemBarShowsTheWindowsPageModel) {
  bar.SetParams(95, 0, 10, 99);
  // Position stays 95, but the thumb cannot go past the last full page.
  EXPECT_EQ(bar.Position(), 95);
  // The system bar stops at 99 - 10 + 1 = 90 even with the page limiter off, so the two positions
  // may differ. Code that needs the real position has to ask the outer bar.
  EXPECT_EQ(bar.SystemBar()->Position(), 90);
  EXPECT_EQ(bar.SystemBar()->Page(), 10);
}

TEST_F(NeoScrollBarTest, AutoEnabledDisablesABarWithNothingToScroll) {
  bar.SetAutoEnabled(true);
  // A page of 100 covers all the positions from 0 to 99, which leaves nothing to scroll. With a
  // page of 10 the bar must come back to life by itself.
  bar.SetParams(0, 0, 100, 99);
  EXPECT_FALSE(bar.SystemBar()->isEnabled());
  bar.SetParams(0, 0, 10, 99);
  EXPECT_TRUE(bar.SystemBar()->isEnabled());
}

TEST_F(NeoScrollBarTest, KindSwapsWidthAndHeight) {
  const QSize horizontal = bar.size();
  EXPECT_EQ(horizontal.width(), 121);
  bar.SetKind(TScrollBarKind::Vertical);
  // The size is swapped, not recomputed, so a bar 121 wide becomes 121 high.
  EXPECT_EQ(bar.size(), horizontal.transposed());
  EXPECT_EQ(bar.SystemBar()->orientation(), Qt::Vertical);
}

TEST(WheelScrollBar, ShowingWithoutParentRaisesItsErrorNamingTheBar) {
  TWheelScrollBar bar;
  bar.setObjectName("VertBar");
  try {
    bar.show();
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& error) {
    EXPECT_STREQ(error.what(), "コントロール 'VertBar' は親ウィンドウを持っていません");
  }
  EXPECT_FALSE(bar.isVisible());
  // The parent is demanded just while this mode is on, which it is from the start. With it off the
  // same bar can be shown on its own.
  bar.SetIntelliMouseMode(false);
  bar.show();
  EXPECT_TRUE(bar.isVisible());
}

TEST(SkipScrollBar, ButtonsFollowTheBarsEnabledState) {
  QWidget parent;
  auto* bar = new TSkipScrollBar(&parent);
  auto* up = new TSkipButton(&parent);
  auto* down = new TSkipButton(&parent);
  bar->SetUpButton(up);
  bar->SetDownButton(down);
  bar->setEnabled(false);
  EXPECT_FALSE(up->isEnabled());
  EXPECT_FALSE(down->isEnabled());
  // Deleting a child also takes it off its parent's list, so the parent does not delete it again
  // at the end of the test.
  delete down;  // a button that went first is skipped
  bar->setEnabled(true);
  EXPECT_TRUE(up->isEnabled());
}

}  // namespace
}  // namespace qm
