// Tests of the click series: single, double and triple clicks by time and distance.
#include "editor/control/ClickAnalyzer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qm {
namespace {

class TMouseSystemDouble : public TMouseSystem {
public:
  uint32_t TickCount() const override { return now; }
  uint32_t DoubleClickTime() const override { return time; }
  int32_t DoubleClickWidth() const override { return width; }
  int32_t DoubleClickHeight() const override { return height; }

  uint32_t now = 5000;
  uint32_t time = 500;
  int32_t width = 4;
  int32_t height = 6;
};

struct TClick {
  // Added to the clock before the click is made, so {500, 50, 50} is a click 500 ms after the one
  // before it.
  uint32_t after;  // milliseconds since the previous click
  int32_t x;
  int32_t y;
};

class ClickAnalyzerTest : public testing::Test {
protected:
  // The count starts at 0 for a single click, so a maximum of 2 lets a series reach a triple
  // click.
  ClickAnalyzerTest() : analyzer(system) { analyzer.SetMaxCount(2); }

  // Plays the clicks on the running clock and returns the result of each. It does not reset the
  // analyzer, so a series can go on from an earlier call.
  std::vector<int32_t> Play(const std::vector<TClick>& clicks) {
    std::vector<int32_t> results;
    for (const TClick& click : clicks) {
      system.now += click.after;
      results.push_back(analyzer.Click(click.x, click.y));
    }
    return results;
  }

  // Declared before the analyzer, which is constructed with a reference to it.
  TMouseSystemDouble system;
  TClickAnalyzer analyzer;
};

TEST_F(ClickAnalyzerTest, SeriesFollowTimeAndDistance) {
  struct Row {
    const char* name;
    std::vector<TClick> clicks;
    // The limits are inclusive and compare with the newest click. Clicks at x = 50, 54 and 58 form
    // a triple with a width of 4, although the last is 8 away from the first. From INT32_MIN to
    // INT32_MAX the distance does not fit a signed 32-bit value and must still count as far.
    std::vector<int32_t> expected;
  } rows[] = {
      {"double, triple, then a new series", {{0, 50, 50}, {100, 50, 50}, {100, 50, 50}, {100, 50, 50}}, {0, 1, 2, 0}},
      {"second click exactly at the time limit", {{0, 50, 50}, {500, 50, 50}}, {0, 1}},
      {"second click 1 ms too late", {{0, 50, 50}, {501, 50, 50}}, {0, 0}},
      {"exactly the full width apart", {{0, 50, 50}, {10, 54, 50}}, {0, 1}},
      {"1 pixel further than the width", {{0, 50, 50}, {10, 55, 50}}, {0, 0}},
      {"exactly the full height apart", {{0, 50, 50}, {10, 50, 44}}, {0, 1}},
      {"1 pixel further than the height", {{0, 50, 50}, {10, 50, 57}}, {0, 0}},
      {"distance measured from the newest click", {{0, 50, 50}, {10, 54, 50}, {10, 58, 50}}, {0, 1, 2}},
      {"time measured from the newest click", {{0, 50, 50}, {400, 50, 50}, {400, 50, 50}}, {0, 1, 2}},
      {"a far click restarts the series", {{0, 50, 50}, {10, 50, 50}, {10, 90, 50}, {10, 90, 50}}, {0, 1, 0, 1}},
      {"opposite ends of the coordinates", {{0, INT32_MIN, 0}, {10, INT32_MAX, 0}}, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows start 0 ms after the one before and mostly at the same point, so without this a first
    // click could continue the previous row's series.
    analyzer.Reset();
    EXPECT_EQ(Play(row.clicks), row.expected);
  }
}

TEST_F(ClickAnalyzerTest, SeriesSpanTheWrapOfTheTickCount) {
  // The second click comes at tick 99, since UINT32_MAX - 100 + 200 wraps round. The unsigned
  // difference is still 200 and within the limit of 500.
  system.now = UINT32_MAX - 100;
  EXPECT_EQ(Play({{0, 1, 1}, {200, 1, 1}, {200, 1, 1}}), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(ClickAnalyzerTest, CapacitySetsTheLongestSeries) {
  // Three follow-up clicks now count, so the series starts over at the fifth click and not at the
  // fourth.
  analyzer.SetMaxCount(3);
  EXPECT_EQ(Play({{0, 1, 1}, {10, 1, 1}, {10, 1, 1}, {10, 1, 1}, {10, 1, 1}}),
            (std::vector<int32_t>{0, 1, 2, 3, 0}));
}

TEST_F(ClickAnalyzerTest, ACapacityBelowOneOrUnchangedKeepsTheSeries) {
  Play({{0, 1, 1}});
  // 0 and -5 are refused and 2 is the value in force; in these cases the running series keeps its
  // count of 1.
  for (int32_t n : {0, -5, 2}) {
    analyzer.SetMaxCount(n);
    EXPECT_EQ(analyzer.MaxCount(), 2) << n;
    EXPECT_EQ(analyzer.Count(), 1) << n;
  }
  // A maximum that does change ends the series, even when it is raised.
  analyzer.SetMaxCount(4);
  EXPECT_EQ(analyzer.Count(), 0);
}

TEST_F(ClickAnalyzerTest, ResetRereadsTheSystemAndCustomTimeReplacesIt) {
  system.time = 200;
  system.width = 1;
  analyzer.Reset();
  EXPECT_EQ(analyzer.TimeLimit(), 200u);
  EXPECT_EQ(analyzer.MaxDX(), 1);
  // 300 ms is over the reread limit of 200, though it was within the 500 before.
  EXPECT_EQ(Play({{0, 1, 1}, {300, 1, 1}}), (std::vector<int32_t>{0, 0}));

  EXPECT_EQ(analyzer.CustomTime(), 500u) << "the system's time when the analyzer was made";
  analyzer.SetUseSystemTime(false);
  // The pause of 1000 ms is longer than either custom time, so the first click starts a new
  // series. The second follows after 300 ms, within 500 here but beyond the 100 set below.
  EXPECT_EQ(Play({{1000, 1, 1}, {300, 1, 1}}), (std::vector<int32_t>{0, 1}));
  analyzer.SetCustomTime(100);
  EXPECT_EQ(Play({{1000, 1, 1}, {300, 1, 1}}), (std::vector<int32_t>{0, 0}));
}

}  // namespace
}  // namespace qm
