/*
 * Checks smooth scrolling step by step, with no reliance on timing. The stepper's worker puts its
 * calls on a queue private to the test, and the test thread runs them one at a time, so a scroll
 * can be stopped after a chosen step. The panes report steps and row changes to the fixture, which
 * keeps them for comparison. A 16-pixel row at 4 pixels a step takes four calls, and the call
 * counts in the tests follow from that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/control/EditorServices.h"
#include "editor/control/SmoothScrollWorker.h"
#include "tests/editor/control/CaretHostDouble.h"
#include "tests/editor/control/ControlerTestSupport.h"
#include "tests/editor/control/DrivenGuiQueue.h"

namespace qm::test {
namespace {

// Panes of ten 16-pixel rows over 40 lines, smooth scrolling in steps of 4 pixels through the
// process's stepper on a queue this test drains.
class SmoothScrolling : public ::testing::Test {
protected:
  SmoothScrolling() {
    fixture.emplace(2);
    kernel().Options.SmoothScroll = true;
    kernel().SetVertSmooth(4);
    kernel().SetHorzSmooth(2);
    std::string text;
    for (int i = 0; i < 40; ++i) text += (i ? "\n" : "") + std::to_string(i);
    fixture->Setup(text);
    for (int i = 0; i < 2; ++i) {
      fixture->Pane(i).OnSmoothStepped = TSmoothStepEvent::Of<&SmoothScrolling::Stepped>(this);
      fixture->Pane(i).OnScrolled = TNotifyEvent::Of<&SmoothScrolling::Scrolled>(this);
    }
  }
  // The panes go first, while the step list their callbacks write to still exists; members would
  // otherwise be destroyed in reverse order, the list before the panes.
  ~SmoothScrolling() override {
    if (fixture) fixture->Pane().SetCaretControler(nullptr);
    fixture.reset();
  }

  TMOXKernel& kernel() { return *fixture->kernel; }
  TMOXControler& pane(int index = 0) { return fixture->Pane(index); }
  // Takes a new reference on every call, so a test that needs the count balanced must call
  // ReleaseSmoothScrollThread afterwards.
  TSmoothScrollThread& stepper() { return *services.AcquireSmoothScrollThread(); }
  void Stepped(TObject*, int32_t dx, int32_t dy) {
    // The row and offset are those of pane 0 even when pane 1 made the step.
    steps.push_back(std::to_string(dx) + "," + std::to_string(dy) + " top " + std::to_string(pane().TopRow()) +
                    " off " + std::to_string(pane().ScrollOffsetY()));
  }
  void Scrolled(TObject*) { ++scrolled; }
  // Blocks until the worker has queued that many calls, with no timeout, so a count beyond what
  // the scroll still has to do would hang the test.
  void RunCalls(int count) {
    for (int i = 0; i < count; ++i) driven.RunNextCall();
  }

  DrivenQueue driven;
  // Declared after the queue and so destroyed before it, because the worker holds a reference to
  // that queue.
  TEditorServices services{[this] { return std::make_unique<TSmoothScrollWorker>(driven.queue); }};
  std::optional<ControlerFixture> fixture;
  std::vector<std::string> steps;
  int scrolled = 0;
};

// Three rows are 48 pixels, or twelve steps of 4. The offset falls to -12, and the fourth step
// turns it into one more top row with offset 0, so OnScrolled fires three times and not twelve.
TEST_F(SmoothScrolling, ThreeRowsPassInTwelveStepsAndTheTopRowFollowsEachWholeRow) {
  EXPECT_TRUE(pane().ScrollBy(0, 3));
  EXPECT_EQ(pane().TopRow(), 0) << "nothing moves before the first step";
  EXPECT_FALSE(pane().ExecuteCommand(2)) << "commands wait while the scroll runs";
  RunCalls(12);
  EXPECT_EQ(steps, (std::vector<std::string>{"0,-4 top 0 off -4", "0,-4 top 0 off -8", "0,-4 top 0 off -12",
                                             "0,-4 top 1 off 0", "0,-4 top 1 off -4", "0,-4 top 1 off -8",
                                             "0,-4 top 1 off -12", "0,-4 top 2 off 0", "0,-4 top 2 off -4",
                                             "0,-4 top 2 off -8", "0,-4 top 2 off -12", "0,-4 top 3 off 0"}));
  EXPECT_EQ(scrolled, 3);
  EXPECT_TRUE(pane().ExecuteCommand(2));
}

// Row 2 starts at y 32. Three steps give 32 - 12 = 20 and the fourth gives 16, with the caret
// moved rather than shown again.
TEST_F(SmoothScrolling, TheCaretRidesWithTheTextBetweenRows) {
  CaretHostDouble host;
  TCaretControlerStd caret(500);
  caret.Attach(host);
  pane().SetSelection({TSelectionMode::None, {2, 0}, {}, {}});
  pane().SetCaretControler(&caret);
  EXPECT_EQ(caret.Y(), 32);
  EXPECT_TRUE(pane().ScrollBy(0, 1));
  RunCalls(3);
  EXPECT_EQ(caret.Y(), 20);
  RunCalls(1);
  EXPECT_EQ(caret.Y(), 16);
  EXPECT_EQ(caret.ShowCount(), 1);
  // The caret is a local that dies before the fixture, so the pane must let go of it here.
  pane().SetCaretControler(nullptr);
}

TEST_F(SmoothScrolling, APageOrMoreAndScrollsWithoutAStepperJump) {
  EXPECT_TRUE(pane().ScrollBy(0, 11));
  EXPECT_EQ(pane().TopRow(), 11);
  EXPECT_TRUE(pane().ExecuteCommand(259)) << "a page of ten rows is below the tracked rows";
  EXPECT_EQ(pane().TopRow(), 11);
  // Ten rows are 160 pixels, which is forty steps, taking the top row from 11 to 21.
  RunCalls(40);
  EXPECT_EQ(pane().TopRow(), 21);
  kernel().SetMaxLength(1000);  // room for a page of columns
  EXPECT_TRUE(pane().ScrollBy(100, 0));
  EXPECT_EQ(pane().LeftColumn(), 100) << "a page of columns";
  pane().SetScrollStepper(nullptr);
  EXPECT_TRUE(pane().ScrollBy(0, 1));
  EXPECT_EQ(pane().TopRow(), 22);
  // Only the page command stepped; the three jumps added nothing to the list.
  EXPECT_TRUE(steps.size() == 40u);
}

TEST_F(SmoothScrolling, AScrollStaysInsideTheText) {
  EXPECT_TRUE(pane().ScrollBy(0, -3));
  EXPECT_FALSE(stepper().Manager()) << "nothing to scroll above the first row";
  // Gives back the reference that stepper() took above.
  services.ReleaseSmoothScrollThread();
  pane().SetTopRow(37);
  // Row 39 is the last of 40, so five rows are cut to two, or eight steps.
  EXPECT_TRUE(pane().ScrollBy(0, 5));
  RunCalls(8);
  EXPECT_EQ(pane().TopRow(), 39);
  EXPECT_TRUE(pane().ExecuteCommand(2)) << "done after the two rows that exist";
}

TEST_F(SmoothScrolling, ANewRequestOrAnotherPanesScrollFinishesTheRunningOne) {
  EXPECT_TRUE(pane().ScrollBy(0, 3));
  RunCalls(1);
  pane().SetTopRow(5);
  EXPECT_EQ(pane().TopRow(), 3) << "the first scroll jumped to its end, the second has begun";
  // One step of 4 was done out of 48 pixels, and the remaining 44 arrive as a single step.
  EXPECT_EQ(steps.back(), "0,-44 top 3 off 0");
  EXPECT_TRUE(pane(1).ScrollBy(0, 2));
  EXPECT_EQ(pane().TopRow(), 5);
  RunCalls(8);
  EXPECT_EQ(pane(1).TopRow(), 2);
}

// The process's stepper outlives panes: a pane closed in the middle of its scroll must not be
// stepped afterwards.
TEST_F(SmoothScrolling, ClosingAPaneInTheMiddleOfItsScrollForgetsIt) {
  EXPECT_TRUE(pane(1).ScrollBy(0, 3));
  RunCalls(1);
  fixture->panes.pop_back();
  EXPECT_EQ(stepper().Manager(), nullptr);
  services.ReleaseSmoothScrollThread();
  // Still the one step made before the pane closed; closing it reports no jump to the end.
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_TRUE(pane().ScrollBy(0, 1));
  RunCalls(4);
  EXPECT_EQ(pane().TopRow(), 1);
}

TEST_F(SmoothScrolling, LosingTheFocusJumpsToTheEnd) {
  EXPECT_TRUE(pane().ScrollBy(0, 2));
  RunCalls(2);
  pane().FinishSmoothScroll();
  // Two rows are 32 pixels; two steps covered 8, which leaves 24 for the jump.
  EXPECT_EQ(steps.back(), "0,-24 top 2 off 0");
  EXPECT_TRUE(pane().ExecuteCommand(2));
}

TEST_F(SmoothScrolling, ANewDocumentEndsTheScroll) {
  EXPECT_TRUE(pane().ScrollBy(0, 3));
  RunCalls(1);
  kernel().Document().Clear();
  EXPECT_EQ(pane().TopRow(), 0);
  // The scroll stood 4 pixels into a row, so the offset has to be reset along with the top row.
  EXPECT_EQ(pane().ScrollOffsetY(), 0);
  EXPECT_TRUE(pane().ExecuteCommand(4));
}

}  // namespace
}  // namespace qm::test
