/*
 * Checks how TSmoothScrollManager splits a scroll given in rows and columns into pixel steps. Made
 * builds a manager with known units, step sizes and start position, a test asks for a scroll, and
 * StepOut calls Step until Active turns false while OnStep records the distances and the position
 * reached. The tests then compare whole sequences, so a wrong step in the middle shows as well as
 * a wrong end. Negative distances go with scrolling down or right, because the picture moves the
 * other way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/control/SmoothScrollManager.h"

namespace qm {
namespace {

struct Trace {
  std::vector<int32_t> dx, dy, top, left, remainder;
};

// Steps until the manager is done, recording what each step reported and reached.
Trace StepOut(TSmoothScrollManager& manager) {
  Trace trace;
  manager.OnStep = [&](int32_t dx, int32_t dy) {
    trace.dx.push_back(dx);
    trace.dy.push_back(dy);
    // Read inside the handler, so the trace proves that position and remainder are already updated
    // when OnStep is called.
    trace.top.push_back(manager.TopRow());
    trace.left.push_back(manager.LeftColumn());
    trace.remainder.push_back(manager.VertRemainder());
  };
  // The guard turns a scroll that does not end into a failed comparison instead of a hanging test.
  for (int guard = 0; manager.Active() && guard < 1000; ++guard) manager.Step();
  // The handler refers to the local trace, so it must be gone before this function returns.
  manager.OnStep = nullptr;
  return trace;
}

TSmoothScrollManager Made(int32_t unit, int32_t step, bool accelerate, int32_t top = 10) {
  TSmoothScrollManager manager;
  manager.SetUnits(8, unit);
  manager.SetSteps(2, step);
  manager.SetAccelerate(accelerate);
  manager.Restart(top, 0);
  return manager;
}

TEST(SmoothScrollManager, ThreeRowsDownInStepsOfFourMoveTheTopRowEveryRowsWorth) {
  TSmoothScrollManager manager = Made(16, 4, false);
  manager.ScrollRows(3);
  EXPECT_TRUE(manager.Active());
  const Trace trace = StepOut(manager);
  // 3 rows of 16 pixels are 48 pixels, or 12 steps of 4; the top row changes when a full 16 pixels
  // have passed, at steps 4, 8 and 12.
  EXPECT_EQ(trace.dy, std::vector<int32_t>(12, -4));
  EXPECT_EQ(trace.top, (std::vector<int32_t>{10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 13}));
  EXPECT_EQ(trace.remainder, (std::vector<int32_t>{-4, -8, -12, 0, -4, -8, -12, 0, -4, -8, -12, 0}));
  EXPECT_EQ(manager.PendingRows(), 0);
  EXPECT_FALSE(manager.Active());
}

TEST(SmoothScrollManager, UpwardsTheTopRowMovesAtTheFirstStepAndThePictureStandsAboveIt) {
  TSmoothScrollManager manager = Made(16, 4, false);
  manager.ScrollRows(-2);
  const Trace trace = StepOut(manager);
  EXPECT_EQ(trace.dy, std::vector<int32_t>(8, 4));
  EXPECT_EQ(trace.top, (std::vector<int32_t>{9, 9, 9, 9, 8, 8, 8, 8}));
  // After the first 4 pixels row 9 is on top with 12 of its 16 pixels still hidden, hence -12: the
  // remainder is never positive, whichever way the scroll goes.
  EXPECT_EQ(trace.remainder, (std::vector<int32_t>{-12, -8, -4, 0, -12, -8, -4, 0}));
  EXPECT_EQ(manager.PendingRows(), 0);
}

TEST(SmoothScrollManager, AccelerationLengthensEveryStepUntilTheRestIsShorter) {
  TSmoothScrollManager manager = Made(16, 4, true);
  manager.ScrollRows(3);
  const Trace trace = StepOut(manager);
  // Steps grow by 4: 4 + 8 + 12 + 16 = 40 of the 48 pixels, and the last 8 are less than the 20
  // due next.
  EXPECT_EQ(trace.dy, (std::vector<int32_t>{-4, -8, -12, -16, -8}));
  EXPECT_EQ(trace.top, (std::vector<int32_t>{10, 10, 11, 12, 13}));
  EXPECT_EQ(manager.StepCount(), 6);
}

TEST(SmoothScrollManager, ColumnsAndRowsStepTogetherEachByItsOwnStep) {
  TSmoothScrollManager manager = Made(16, 8, false);
  manager.ScrollColumns(-1);
  manager.ScrollRows(1);
  const Trace trace = StepOut(manager);
  EXPECT_EQ(trace.dx, (std::vector<int32_t>{2, 2, 2, 2}));
  // The row needs 16 / 8 = 2 steps and the column 8 / 2 = 4, so the finished axis reports 0 until
  // the other is done.
  EXPECT_EQ(trace.dy, (std::vector<int32_t>{-8, -8, 0, 0}));
  EXPECT_EQ(trace.left, (std::vector<int32_t>{-1, -1, -1, -1}));
  EXPECT_EQ(manager.TopRow(), 11);
}

TEST(SmoothScrollManager, FinishJumpsToTheEndWithTheWholeRestAndCancelSaysNothing) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "finish");
    TSmoothScrollManager manager = Made(16, 4, false);
    manager.ScrollRows(3);
    manager.ScrollColumns(2);
    StepOut(manager);
    manager.ScrollRows(-3);
    manager.ScrollColumns(1);
    manager.Step();
    // From row 13 and column 2 one step has moved 4 of 48 pixels up and 2 of 8 right, so Finish
    // has (-6, 44) left to report.
    std::vector<std::pair<int32_t, int32_t>> told;
    manager.OnStep = [&](int32_t dx, int32_t dy) { told.emplace_back(dx, dy); };
    cancel ? manager.Cancel() : manager.Finish();
    EXPECT_FALSE(manager.Active());
    EXPECT_EQ(manager.TopRow(), 10);
    EXPECT_EQ(manager.LeftColumn(), 3);
    EXPECT_EQ(manager.VertRemainder(), 0);
    EXPECT_EQ(manager.HorzRemainder(), 0);
    EXPECT_EQ(manager.PendingRows(), 0);
    if (cancel)
      EXPECT_TRUE(told.empty());
    else
      EXPECT_EQ(told, (std::vector<std::pair<int32_t, int32_t>>{{-6, 44}}));
    manager.Finish();
    EXPECT_EQ(told.size(), cancel ? 0u : 1u) << "an idle manager finishes nothing";
  }
}

TEST(SmoothScrollManager, RestartForgetsAScrollAndZeroScrollsStayIdle) {
  TSmoothScrollManager manager = Made(16, 4, false);
  manager.ScrollRows(0);
  manager.ScrollColumns(0);
  EXPECT_FALSE(manager.Active());
  manager.ScrollRows(2);
  manager.Restart(5, 7);
  EXPECT_FALSE(manager.Active());
  EXPECT_EQ(manager.TopRow(), 5);
  EXPECT_EQ(manager.LeftColumn(), 7);
  EXPECT_EQ(manager.VertPixels(), 0);
}

// A row height or step of 0 (no font measured yet, a setting of 0) would divide by zero or
// never end.
TEST(SmoothScrollManager, UnitsAndStepsBelowOneCountAsOne) {
  TSmoothScrollManager manager = Made(0, 0, false);
  manager.ScrollRows(2);
  const Trace trace = StepOut(manager);
  EXPECT_EQ(trace.dy, (std::vector<int32_t>{-1, -1}));
  EXPECT_EQ(manager.TopRow(), 12);
}

TEST(SmoothScrollManager, HugeAmountsSaturateInsteadOfOverflowing) {
  TSmoothScrollManager manager = Made(16, 4, true);
  manager.ScrollRows(INT32_MAX);
  manager.ScrollRows(INT32_MAX);
  // The saturated pixel count stays a multiple of the row height, so Finish lands on a whole row.
  EXPECT_GT(manager.VertPixels(), 0);
  EXPECT_EQ(manager.VertPixels() % 16, 0);
  manager.Finish();
  EXPECT_EQ(int64_t{manager.TopRow()}, 10 + int64_t{INT32_MAX / 16});
}

}  // namespace
}  // namespace qm
