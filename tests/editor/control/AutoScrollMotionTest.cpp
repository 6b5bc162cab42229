// Tests of the middle-button auto-scroll's motion (direction, pointer shape, speed with and
// without Ctrl and Shift) and of the cursor window's outline.
#include "editor/control/AutoScrollMotion.h"
#include "editor/control/AutoScrollShape.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/editor/control/ScrollStepsInOneSecond.h"

namespace qm {
namespace {

using C = TAutoScrollCursor;

// Checks how a pointer position becomes scrolling: each coordinate gives an offset from a still
// middle zone, the offsets choose the cursor shape, and with divisors and modifier keys they set
// the speed. A motion takes its axes and divisors from Start, its offsets from PointerAt, and
// loses its speed at Stop, so the tests call them in that order. The outline tests are separate
// and draw the window's rectangles as text.
TEST(AutoScrollMotion, OffsetIsZeroOverTheMiddleAndCountsBeyondIt) {
  struct Row {
    int32_t coordinate;
    int32_t offset;
  } rows[] = {{-20, -25}, {0, -5}, {4, -1}, {5, 0}, {10, 0}, {16, 0}, {17, 1}, {40, 24}, {INT32_MIN, -INT32_MAX}};
  // Coordinates 5 to 16 are the still middle; below it the offset is the coordinate minus 5, and
  // above it the coordinate minus 16. INT32_MIN minus 5 would overflow, so the result stops at
  // -INT32_MAX, which can still be negated.
  for (const Row& row : rows) EXPECT_EQ(AutoScrollOffset(row.coordinate), row.offset) << row.coordinate;
}

TEST(AutoScrollMotion, PointerShapeFollowsTheDirectionAndTheAxes) {
  struct Row {
    bool horz;
    bool vert;
    int32_t x;
    int32_t y;
    C cursor;
  } rows[] = {
      {true, true, 0, 0, C::NW},    {true, true, 10, 0, C::N},    {true, true, 30, 0, C::NE},
      {true, true, 0, 10, C::W},    {true, true, 10, 10, C::NEWS}, {true, true, 30, 10, C::E},
      {true, true, 0, 30, C::SW},   {true, true, 10, 30, C::S},   {true, true, 30, 30, C::SE},
      {false, true, 0, 0, C::N},    {false, true, 30, 10, C::NS}, {false, true, 0, 30, C::S},
      {true, false, 0, 0, C::W},    {true, false, 10, 30, C::EW}, {true, false, 30, 0, C::E},
  };
  // The coordinates 0, 10 and 30 lie before, in and beyond the middle. An axis that may not scroll
  // has no say in the shape, so a vertical motion at (30, 10) still shows NS.
  for (const Row& row : rows) {
    TAutoScrollMotion motion;
    motion.Start(row.horz, row.vert, 8, 8, 0);
    EXPECT_EQ(motion.PointerAt(row.x, row.y), row.cursor)
        << row.horz << row.vert << " at " << row.x << "," << row.y << ": " << AutoScrollCursorName(row.cursor);
  }
}

TEST(AutoScrollMotion, CursorNamesAreInLoadingOrder) {
  std::string names;
  // The cast from a running index ties the string to the enumerators' numeric values, so moving or
  // inserting a cursor shows up here.
  for (int i = 0; i < kAutoScrollCursorCount; ++i) names += std::string(AutoScrollCursorName(C(i))) + " ";
  EXPECT_EQ(names, "IMC_NEWS IMC_NS IMC_EW IMC_N IMC_NE IMC_E IMC_SE IMC_S IMC_SW IMC_W IMC_NW ");
}

TScrollSteps OneSecond(TAutoScrollMotion& motion, int32_t shift) { return ScrollStepsInOneSecond(motion, 10, shift); }

TEST(AutoScrollMotion, OffsetOfPPixelsScrollsPEighthsASecondFasterWithModifiers) {
  struct Row {
    bool ctrl;
    bool shift;
    int32_t factor;
  } rows[] = {{false, false, 1}, {true, false, 2}, {false, true, 4}, {true, true, 8}};
  for (const Row& row : rows) {
    TAutoScrollMotion motion;
    motion.Start(true, true, 8, 8, 0);
    // The x coordinate is -11, which gives the offset -16 and, over the divisor 8, -2 steps a
    // second; y is 40, which gives 24 and 3 steps. Ctrl doubles this and Shift quadruples it, so
    // both together give -16 and 24.
    motion.PointerAt(10 - 5 - 16, 16 + 24);  // 16 pixels left, 24 below
    EXPECT_EQ(OneSecond(motion, AutoScrollShift(row.ctrl, row.shift)), (TScrollSteps{-2 * row.factor, 3 * row.factor}))
        << row.ctrl << row.shift;
  }
}

TEST(AutoScrollMotion, DivisorsSetTheRateAndAnAxisThatMayNotScrollStays) {
  TAutoScrollMotion motion;
  motion.Start(false, true, 8, 2, 0);
  // The horizontal offset is 44 but that axis is off, so it adds no steps. The vertical offset of
  // 8 over the divisor 2 gives 4.
  motion.PointerAt(60, 16 + 8);
  EXPECT_EQ(OneSecond(motion, 0), (TScrollSteps{0, 4}));

  motion.Start(true, true, 0, -3, 0);
  // Both offsets are 1, the smallest beyond the middle, so one step a second on each axis shows
  // that 0 and -3 were both treated as 1.
  motion.PointerAt(16 + 1, 16 + 1);
  EXPECT_EQ(OneSecond(motion, 0), (TScrollSteps{1, 1})) << "divisors below 1 count as 1";
}

TEST(AutoScrollMotion, AnyPointOffTheCentreCountsAsMovedAndStopEndsTheSpeed) {
  TAutoScrollMotion motion;
  motion.Start(true, true, 8, 8, 0);
  motion.PointerAt(10, 10);
  EXPECT_FALSE(motion.Moved());
  // The offset at 11 is still 0, so Moved must compare the point itself with the centre (10, 10)
  // and not rely on the offset.
  motion.PointerAt(11, 10);
  EXPECT_TRUE(motion.Moved()) << "inside the still middle, yet moved";
  motion.PointerAt(40, 40);
  // The pointer was left at an offset of 24 on both axes, so the zero steps below come from Stop
  // and not from the position.
  motion.Stop();
  EXPECT_FALSE(motion.Scroll().Moving());
  EXPECT_EQ(OneSecond(motion, 0), (TScrollSteps{}));
}

// The outline as 22 rows of '#' (inside) and '.'.
std::string Picture(const std::vector<TPaneRect>& rects) {
  std::string picture;
  for (int32_t y = 0; y < kAutoScrollWindowSize; ++y) {
    for (int32_t x = 0; x < kAutoScrollWindowSize; ++x) {
      bool inside = false;
      for (const TPaneRect& rect : rects) inside = inside || rect.Contains(x, y);
      // A pixel counts as inside if at least one rectangle holds it, so overlaps do not show in
      // the picture. That is why the tests check the number of rectangles separately.
      picture += inside ? '#' : '.';
    }
    picture += '\n';
  }
  return picture;
}

TEST(AutoScrollShape, BothAxesShowFourArrowheadsAroundTheDot) {
  const auto rects = AutoScrollShape(true, true);
  // The count fits one rectangle for each horizontal run of '#'. The picture has 34 runs, and the
  // two equal middle rows share their three, which leaves 31.
  EXPECT_EQ(rects.size(), 31u);
  EXPECT_EQ(Picture(rects),
            "..........##..........\n"
            ".........####.........\n"
            "........######........\n"
            ".......########.......\n"
            "......##########......\n"
            "......................\n"
            "....#............#....\n"
            "...##............##...\n"
            "..###............###..\n"
            ".####.....##.....####.\n"
            "#####....####....#####\n"
            "#####....####....#####\n"
            ".####.....##.....####.\n"
            "..###............###..\n"
            "...##............##...\n"
            "....#............#....\n"
            "......................\n"
            "......##########......\n"
            ".......########.......\n"
            "........######........\n"
            ".........####.........\n"
            "..........##..........\n");
}

TEST(AutoScrollShape, OneAxisShowsTwoLargerArrowheads) {
  const auto horz = AutoScrollShape(true, false);
  // Counted the same way, 28 runs less the three shared by the middle rows give 25.
  EXPECT_EQ(horz.size(), 25u);
  EXPECT_EQ(Picture(horz),
            "......................\n"
            "......................\n"
            "......................\n"
            "......................\n"
            "......................\n"
            ".....#..........#.....\n"
            "....##..........##....\n"
            "...###..........###...\n"
            "..####..........####..\n"
            ".#####....##....#####.\n"
            "######...####...######\n"
            "######...####...######\n"
            ".#####....##....#####.\n"
            "..####..........####..\n"
            "...###..........###...\n"
            "....##..........##....\n"
            ".....#..........#.....\n"
            "......................\n"
            "......................\n"
            "......................\n"
            "......................\n"
            "......................\n");
  const auto vert = AutoScrollShape(false, true);
  EXPECT_EQ(vert.size(), 15u);
  // A row is 22 characters and a line break, so 23 * 6 cuts out the upper arrowhead, which is six
  // rows high here against five with both axes.
  EXPECT_EQ(Picture(vert).substr(0, 23 * 6), "..........##..........\n"
                                            ".........####.........\n"
                                            "........######........\n"
                                            ".......########.......\n"
                                            "......##########......\n"
                                            ".....############.....\n");
  // With no axis to scroll there is no outline at all, not even the dot.
  EXPECT_TRUE(AutoScrollShape(false, false).empty());
}

}  // namespace
}  // namespace qm
