/*
 * Runs TSmoothScrollWorker on a queue that the tests drive by hand, so they decide when a step
 * happens. A Pane's manager gets a scroll, SetManager passes it to the worker, and RunNextCall
 * executes one pending call, in which the manager steps and OnStep adds the distance to the pane's
 * list. Queue and panes are declared before the worker, because the worker's destructor may still
 * finish a pane's scroll.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "editor/control/SmoothScrollManager.h"
#include "editor/control/SmoothScrollWorker.h"
#include "tests/editor/control/DrivenGuiQueue.h"

namespace qm::test {
namespace {

struct Pane {
  explicit Pane(int32_t top) {
    manager.SetUnits(8, 16);
    manager.SetSteps(1, 4);
    manager.Restart(top, 0);
    // The handler holds this, so a Pane must stay where it was built. With 16-pixel rows and steps
    // of 4, one row takes four calls.
    manager.OnStep = [this](int32_t, int32_t dy) { steps.push_back(dy); };
  }
  TSmoothScrollManager manager;
  std::vector<int32_t> steps;
};

// Hands the pane's scroll of rows to the worker and lets its first step run.
void StartAndStep(TSmoothScrollWorker& worker, DrivenQueue& driven, Pane& pane, int32_t rows) {
  pane.manager.ScrollRows(rows);
  worker.SetManager(&pane.manager);
  driven.RunNextCall();
}

TEST(SmoothScrollWorker, EveryStepRunsOnTheGuiThreadOneCallAtATime) {
  DrivenQueue driven;
  Pane pane(0);
  TSmoothScrollWorker worker(driven.queue);
  pane.manager.ScrollRows(1);
  worker.SetManager(&pane.manager);
  for (size_t call = 1; call <= 4; ++call) {
    driven.RunNextCall();
    EXPECT_EQ(pane.steps.size(), call);
  }
  EXPECT_FALSE(pane.manager.Active());
  EXPECT_EQ(pane.manager.TopRow(), 1);
  driven.RunNextCall();  // finds the scroll done and lets it go
  EXPECT_EQ(worker.Manager(), nullptr);
  EXPECT_EQ(pane.steps, (std::vector<int32_t>{-4, -4, -4, -4}));
}

TEST(SmoothScrollWorker, AnotherPanesScrollFinishesTheRunningOneAtOnce) {
  DrivenQueue driven;
  Pane first(0), second(5);
  TSmoothScrollWorker worker(driven.queue);
  StartAndStep(worker, driven, first, 2);
  second.manager.ScrollRows(-1);
  worker.SetManager(&second.manager);  // serves the pending call itself while it waits
  // Two rows are 32 pixels: one step of 4, then the remaining 28 in a single report.
  EXPECT_EQ(first.steps, (std::vector<int32_t>{-4, -28}));
  EXPECT_EQ(first.manager.TopRow(), 2);
  EXPECT_EQ(worker.Manager(), &second.manager);
  for (int call = 0; call < 4; ++call) driven.RunNextCall();
  EXPECT_EQ(second.manager.TopRow(), 4);
  EXPECT_EQ(first.steps.size(), 2u);
}

TEST(SmoothScrollWorker, FinishingAndForgettingStopTheSteps) {
  DrivenQueue driven;
  Pane pane(0);
  {
    TSmoothScrollWorker worker(driven.queue);
    StartAndStep(worker, driven, pane, 3);
    worker.FinishCurrent();
    // 3 rows are 48 pixels, so 44 are left after the first step.
    EXPECT_EQ(pane.steps, (std::vector<int32_t>{-4, -44}));
    EXPECT_EQ(worker.Manager(), nullptr);

    StartAndStep(worker, driven, pane, 3);
    worker.Forget(&pane.manager);
    EXPECT_EQ(worker.Manager(), nullptr);
  }
  // Checked after the worker is gone: its destructor must not finish a manager it was told to
  // forget. The third entry in steps is the one step of the second scroll.
  EXPECT_TRUE(pane.manager.Active()) << "forgotten, not finished: its owner is going away";
  EXPECT_EQ(pane.steps.size(), 3u);
}

// A handler of a step that starts another pane's scroll must not wait for the worker, which
// itself waits for that very step to return.
TEST(SmoothScrollWorker, AScrollStartedFromInsideAStepTakesOverWithoutDeadlock) {
  DrivenQueue driven;
  Pane first(0), second(0);
  TSmoothScrollWorker worker(driven.queue);
  first.manager.OnStep = [&](int32_t, int32_t) {
    second.manager.ScrollRows(1);
    worker.SetManager(&second.manager);
  };
  first.manager.ScrollRows(1);
  worker.SetManager(&first.manager);
  driven.RunNextCall();
  // A single call is enough for the handover, although SetManager ran inside the first pane's own
  // step.
  EXPECT_EQ(worker.Manager(), &second.manager);
  EXPECT_EQ(first.manager.TopRow(), 1) << "finished when the second took over";
  for (int call = 0; call < 4; ++call) driven.RunNextCall();
  EXPECT_EQ(second.manager.TopRow(), 1);
}

TEST(SmoothScrollWorker, AStepThatFailsStopsItsScrollAndTheWorkerGoesOn) {
  DrivenQueue driven;
  Pane failing(0), next(0);
  TSmoothScrollWorker worker(driven.queue);
  // Replaces the recording handler. The exception must not come out of RunNextCall, or the test
  // would end before the worker gets its next pane.
  failing.manager.OnStep = [](int32_t, int32_t) { throw std::runtime_error("no memory for the picture"); };
  StartAndStep(worker, driven, failing, 1);
  EXPECT_EQ(worker.Manager(), nullptr);
  StartAndStep(worker, driven, next, 1);
  EXPECT_EQ(next.steps.size(), 1u);
}

TEST(SmoothScrollWorker, TheDestructorFinishesTheRunningScroll) {
  DrivenQueue driven;
  Pane pane(0);
  {
    TSmoothScrollWorker worker(driven.queue);
    // One of eight steps has run when the scope closes; the pane lives outside it so that the
    // result can be checked.
    StartAndStep(worker, driven, pane, 2);
  }
  EXPECT_FALSE(pane.manager.Active());
  EXPECT_EQ(pane.manager.TopRow(), 2);
}

}  // namespace
}  // namespace qm::test
