// A replace run survives what the host and the user do during the modal phase: refused edits,
// a second call, a closed window or pane, a host that never dispatches, bad arguments.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/editor/window/FinderTestSupport.h"

namespace qm::test {
namespace {

// Disturbs a replace run from inside the host's callbacks and checks that it ends cleanly. The
// scripted host may refuse edits, call Replace again, close the window or a pane, or never
// dispatch events. Replace returns true once a run has been accepted, even if nothing gets
// replaced, and false when the call is refused. After a run, the finder must no longer be
// replacing, and a surviving window must have its update handler back and no open update or undo
// group.
struct RefusedRow {
  const char* name;
  bool prompt;
  bool useRange;
  std::deque<uint16_t> answers;
};

// A refused edit leaves the match in place, so a run that simply searched on could find it again
// forever. The run has to end at the first refusal.
TEST(FinderReplaceGuard, ARefusedReplacementEndsTheRun) {
  const RefusedRow rows[] = {
      {"all at once", false, false, {}},
      {"all at once in a range", false, true, {}},
      {"answer yes", true, false, {6}},
      {"answer all", true, true, {8}},
  };
  for (const RefusedRow& row : rows) {
    SCOPED_TRACE(row.name);
    FinderBench bench("x x x");
    bench.Pattern("x");
    bench.finder.ReplaceAll = true;
    bench.finder.PromptOnReplace = row.prompt;
    bench.finder.UseRange = row.useRange;
    bench.finder.SetSearchRange({0, 0}, {0, 5});
    bench.host.answers = row.answers;
    // Anything but these answers would keep a looping run asking.
    bench.host.whenEmpty = kQueryCancel;
    const TMOXUpdateEvent windowHandler = bench.window->onUpdate;
    // Set after the text is loaded, so that only the replacements are refused.
    bench.window->fixture.kernel->Options.WriteProtect = true;

    ASSERT_TRUE(bench.Replace(false, {0, 0}, "y"));
    EXPECT_EQ(bench.window->Text(), "x x x");
    EXPECT_EQ(bench.host.ends, 1);
    // Either no query, when all is replaced at once, or the one whose answer led to the refused
    // edit.
    EXPECT_LE(bench.host.queried.size(), 1u);
    EXPECT_EQ(bench.host.locks, bench.host.unlocks);
    // An update or undo group left open would swallow the user's later edits, so both counters
    // must be back at zero.
    EXPECT_EQ(bench.window->fixture.kernel->UpdateNesting(), 0);
    EXPECT_EQ(bench.window->fixture.kernel->UndoGroupNesting(), 0);
    EXPECT_TRUE(bench.window->onUpdate == windowHandler);
  }
}

TEST(FinderReplaceGuard, OneRunAtATime) {
  FinderBench bench("a a");
  bench.Pattern("a");
  bench.finder.ReplaceAll = true;
  // Starts as true, so only a nested call that was really made and refused can turn it false.
  bool second = true;
  bench.host.atStart = [&] { second = bench.Replace(false, {0, 0}, "c"); };
  ASSERT_TRUE(bench.Replace(false, {0, 0}, "b"));
  EXPECT_FALSE(second);
  EXPECT_EQ(bench.window->Text(), "b b");
  EXPECT_EQ(bench.host.starts, 1);
  // Once the run is over the next is taken.
  bench.host.atStart = nullptr;
  // The text is "b b" by now, so the pattern has to follow it. This run succeeding shows that the
  // finished one released its hold on the finder.
  bench.Pattern("b");
  EXPECT_TRUE(bench.Replace(false, {0, 0}, "c"));
  EXPECT_EQ(bench.window->Text(), "c c");
}

// The replacing depends on events dispatched while the host's start handler runs. If none are, the
// call still returns true, but the run is dropped and the host hears no end.
TEST(FinderReplaceGuard, AHostThatDispatchesNothingGetsNoReplacement) {
  for (const bool withStartHandler : {true, false}) {
    SCOPED_TRACE(withStartHandler ? "no modal loop" : "no start handler");
    FinderBench bench("a a");
    bench.Pattern("a");
    bench.finder.ReplaceAll = true;
    bench.host.modal = false;
    if (!withStartHandler) bench.finder.OnStartReplace = {};
    ASSERT_TRUE(bench.Replace(false, {0, 0}, "b"));
    // Gives work left in the event queue a chance to run late. The text must stay unchanged even
    // so.
    QCoreApplication::processEvents();
    EXPECT_EQ(bench.window->Text(), "a a");
    EXPECT_EQ(bench.host.ends, 0);
    EXPECT_FALSE(bench.finder.Replacing());
  }
}

// The second query is where things go away. Answering yes, it comes before the second replacement,
// which is then dropped: "b a a". Answering all, it comes after that replacement: "b b a".
TEST(FinderReplaceGuard, TheWindowOrPaneGoingAwayEndsTheRun) {
  enum class Away { Window, Pane, FinderMoved };
  struct Row {
    const char* name;
    Away away;
    uint16_t answer;  // every answer; the second query makes the window or pane go
    const char* expected;
  };
  const Row rows[] = {
      {"window closed at a prompt", Away::Window, kQueryYes, ""},
      {"pane closed at a prompt", Away::Pane, kQueryYes, "b a a"},
      {"finder moved at a prompt", Away::FinderMoved, kQueryYes, "b a a"},
      {"window closed replacing all", Away::Window, kQueryAll, ""},
      {"pane closed replacing all", Away::Pane, kQueryAll, "b b a"},
      {"finder moved replacing all", Away::FinderMoved, kQueryAll, "b b a"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Two panes, so that closing the first leaves the window with one and its text can still be
    // read.
    FinderBench bench("a a a", 2);
    FinderWindowDouble other;
    const TMOXUpdateEvent windowHandler = bench.window->onUpdate;
    bench.Pattern("a");
    bench.finder.ReplaceAll = true;
    bench.finder.PromptOnReplace = true;
    bench.finder.UseRange = true;
    bench.finder.SetSearchRange({0, 0}, {0, 5});
    bench.host.answers = {row.answer};
    // Replacing all, the host answers every match with 0 to go on.
    bench.host.whenEmpty = row.answer == kQueryAll ? uint16_t{kQueryNone} : row.answer;
    bench.host.atQuery = [&] {
      if (bench.host.queried.size() < 2) return;
      // Destroys the window while the run that asked is still on the call stack, so the run must
      // not touch it once the callback returns.
      if (row.away == Away::Window) bench.window.reset();
      if (row.away == Away::Pane) bench.window->RemovePane(0);
      if (row.away == Away::FinderMoved) bench.finder.SetMOXWindow(&other);
    };
    ASSERT_TRUE(bench.Replace(false, {0, 0}, "b"));
    EXPECT_EQ(bench.host.queried.size(), 2u);
    EXPECT_EQ(bench.host.ends, 1);
    EXPECT_FALSE(bench.finder.Replacing());
    // With the window gone there is nothing to read, and only the finder's own state can be
    // checked.
    if (row.away == Away::Window) {
      EXPECT_EQ(bench.finder.MOXWindow(), nullptr);
      continue;
    }
    EXPECT_EQ(bench.window->Text(), row.expected);
    // Holds for the finder moved elsewhere as well: the cleanup goes to the window the run began
    // on, not to the new one.
    EXPECT_TRUE(bench.window->onUpdate == windowHandler);
    EXPECT_EQ(bench.window->fixture.kernel->UpdateNesting(), 0);
    EXPECT_EQ(bench.window->fixture.kernel->UndoGroupNesting(), 0);
  }
}

TEST(FinderReplaceGuard, SmoothScrollIsOffDuringTheRunAndRestoredAfter) {
  FinderBench bench("a a");
  bench.Pattern("a");
  bench.window->fixture.kernel->Options.SmoothScroll = true;
  bool during = true;
  // Reads the option from inside the modal phase. As the variable starts out true, a handler that
  // is never called fails the test too.
  bench.host.atStart = [&] { during = bench.window->fixture.kernel->Options.SmoothScroll; };
  ASSERT_TRUE(bench.Replace(false, {0, 0}, "b"));
  EXPECT_FALSE(during);
  EXPECT_TRUE(bench.window->fixture.kernel->Options.SmoothScroll);
}

// These calls return false before the host is started. A start position outside the text is
// different: row 3 of a one-row text throws, and the finder must still be free for the next run.
TEST(FinderReplaceGuard, RefusesBadCallsBeforeTheModalPhase) {
  struct Row {
    const char* name;
    bool otherView;
    bool detach;
    int32_t length;
    bool nullText;
  };
  const Row rows[] = {
      {"negative length", false, false, -1, false},
      {"missing text", false, false, 2, true},
      {"another window's view", true, false, 1, false},
      {"no window", false, true, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FinderBench bench("a a");
    FinderWindowDouble other;
    bench.Pattern("a");
    if (row.detach) bench.finder.SetMOXWindow(nullptr);
    TMOXView* view = row.otherView ? &other.View() : &bench.window->View();
    EXPECT_FALSE(bench.finder.ReplaceForward(view, {0, 0}, row.length, row.nullText ? nullptr : u"b"));
    EXPECT_EQ(bench.host.starts, 0);
  }
  FinderBench bench("a a");
  bench.Pattern("a");
  EXPECT_THROW(bench.finder.ReplaceForward(&bench.window->View(), {3, 0}, 1, u"b"), EMOXDocumentError);
  EXPECT_FALSE(bench.finder.Replacing());
}

}  // namespace
}  // namespace qm::test
