// Tests of timed scrolling: speeds into steps per second, the unit after stalls, and the
// drag-scroll distance and speed beyond the text area.
#include "editor/control/DragScroll.h"
#include "editor/control/TimedScroll.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/editor/control/ScrollStepsInOneSecond.h"

namespace qm {
namespace {

// The 1000 handed on is the same clock value the tests give to Restart.
TScrollSteps StepsInOneSecond(TTimedScroll& scroll, uint32_t tickMs, int32_t shift = 0) {
  return ScrollStepsInOneSecond(scroll, tickMs, shift, 1000);
}

TEST(TimedScroll, UnitIsBoundedAfterNoTimeAndAfterLongStalls) {
  struct Row {
    // The unit is 256000 / elapsed, kept between 256 and 256000: 10 ms give 25600, 0 ms count as
    // 1, and 257000 ms, which would divide down to 0, stay at 256.
    uint32_t elapsed;
    int32_t unit;
  } rows[] = {{0, 256000}, {1, 256000}, {10, 25600}, {1000, 256}, {257000, 256}, {UINT32_MAX, 256}};
  for (const Row& row : rows) EXPECT_EQ(ScrollUnit(row.elapsed), row.unit) << row.elapsed;
}

TEST(TimedScroll, StepsPerSecondDoNotDependOnTheTickRate) {
  for (uint32_t tickMs : {1u, 10u, 25u}) {
    SCOPED_TRACE(tickMs);
    TTimedScroll scroll;
    scroll.Restart(1000);
    // Speeds are in 1/256 steps per second, so -512 gives -2 steps and 1280 gives 5, however the
    // second is cut into ticks.
    scroll.Horz().SetSpeed(-512);
    scroll.Vert().SetSpeed(1280);
    EXPECT_EQ(StepsInOneSecond(scroll, tickMs), (TScrollSteps{-2, 5}));
  }
}

TEST(TimedScroll, ShiftMultipliesTheRate) {
  for (int32_t shift : {0, 1, 2, 3}) {
    TTimedScroll scroll;
    scroll.Restart(1000);
    scroll.Vert().SetSpeed(256);
    EXPECT_EQ(StepsInOneSecond(scroll, 10, shift).Vert, 1 << shift) << shift;
  }
}

TEST(TimedScroll, ATickAfterAStallScrollsNoMoreThanASecondsWorth) {
  TTimedScroll scroll;
  scroll.Restart(1000);
  // 2560 / 256 = 10 steps, the most one unshifted tick can give at this speed.
  scroll.Vert().SetSpeed(2560);
  EXPECT_EQ(scroll.Tick(1000 + 300000).Vert, 10) << "five minutes count as one second";
  EXPECT_EQ(scroll.Tick(1000 + 300000).Vert, 0) << "no time passed";
}

TEST(TimedScroll, TicksAcrossTheClocksWrapAreShort) {
  TTimedScroll scroll;
  // Unsigned subtraction carries over the wrap: 5 - (UINT32_MAX - 4) is 10. The unit is then
  // 25600, equal to the speed, which makes exactly one step.
  scroll.Restart(UINT32_MAX - 4);
  scroll.Vert().SetSpeed(256000 / 10);
  EXPECT_EQ(scroll.Tick(5).Vert, 1) << "10 ms passed across the wrap";
}

TEST(TimedScroll, SignChangeOrStopClearsTheAccumulator) {
  TScrollAxis axis;
  axis.SetSpeed(100);
  EXPECT_EQ(axis.Advance(256), 0);
  axis.SetSpeed(200);
  EXPECT_EQ(axis.Accumulator(), 100) << "same sign keeps it";
  // 100 + 200 = 300 holds one unit of 256 and leaves 44. After the change of sign it starts from
  // 0, so -200 is not yet a step and -400 is one.
  EXPECT_EQ(axis.Advance(256), 1);
  EXPECT_EQ(axis.Accumulator(), 44);
  axis.SetSpeed(-200);
  EXPECT_EQ(axis.Accumulator(), 0);
  EXPECT_EQ(axis.Advance(256), 0);
  EXPECT_EQ(axis.Advance(256), -1);
  axis.SetSpeed(0);
  EXPECT_EQ(axis.Accumulator(), 0);
  EXPECT_EQ(axis.Advance(256), 0);
}

TEST(TimedScroll, ExtremeSpeedsNeitherOverflowNorLoseTheirSign) {
  TScrollAxis axis;
  axis.SetSpeed(std::numeric_limits<int32_t>::min());
  // The lowest value has no positive counterpart in 32 bits and counts as -INT32_MAX; a shift of 3
  // multiplies it by 8, which needs 64 bits.
  EXPECT_EQ(axis.Advance(256, 3), -(int64_t(std::numeric_limits<int32_t>::max()) * 8 / 256));
}

TEST(DragScroll, DistanceBeyondTheTextAreaWhereTheViewCanScroll) {
  // A text area at 30 pixels, 100 long, showing 10 of 50 units from unit `first` on.
  struct Row {
    const char* name;
    int32_t point;
    int32_t first;
    int32_t distance;
  } rows[] = {
      {"inside", 60, 5, 0},
      {"first pixel after the far edge", 130, 5, 1},
      {"4 pixels after", 133, 5, 4},
      {"after, but the last unit shows", 133, 40, 0},
      {"just before the near edge", 29, 5, -1},
      {"before, but the first unit shows", 20, 0, 0},
      {"far before", -2000000000, 5, -2000000030},
  };
  // The area covers pixels 30 to 129, so 133 is 133 - 129 = 4 outside and 29 is -1. From unit 40
  // the 10 shown units reach the end at 50, so nothing is left to scroll to and the distance is 0.
  for (const Row& row : rows) EXPECT_EQ(DragOutsideDistance(row.point, 30, 100, row.first, 10, 50), row.distance) << row.name;
}

TEST(DragScroll, FourPixelsOutScrollTwoUnitsASecondAndFiveScrollFive) {
  struct Row {
    int32_t distance;
    int32_t perSecond;
  } rows[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {-4, -2}, {5, 5}, {-5, -5}, {20, 20}};
  // Up to 4 pixels out the rate is half a unit per pixel, so 1 pixel gives no full step within the
  // second; from 5 on it is a whole unit per pixel.
  for (const Row& row : rows) {
    TTimedScroll scroll;
    scroll.Restart(1000);
    scroll.Vert().SetSpeed(DragScrollSpeed(row.distance));
    EXPECT_EQ(StepsInOneSecond(scroll, 10).Vert, row.perSecond) << row.distance;
  }
  EXPECT_EQ(DragScrollSpeed(std::numeric_limits<int32_t>::min()), -std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace qm
