// Finding selects the match in the direction of the search, within the range when one is used.
#include <gtest/gtest.h>

#include "tests/editor/window/FinderTestSupport.h"

namespace qm::test {
namespace {

// Runs the finder over small texts and checks three things together: the result, the position
// found and what the pane shows afterwards. Positions are row and column from zero. In the marked
// text, brackets enclose the selection and the bar is the caret, so "[ab|]" is a forward match and
// "[|ab]" a backward one. The bench's window must be loaded and a pattern set before a search. A
// search that fails leaves the pane as it was, with the caret at the start.
struct FindRow {
  const char* name;
  const char* pattern;
  bool backward;
  TLinePosition from;
  bool useRange;
  TLinePosition rangeStart;
  TLinePosition rangeEnd;
  bool found;
  TLinePosition foundPos;
  const char* marked;  // the pane afterwards
};

// A match has to lie wholly on the searched side of the start point. Backward from {1, 2}, the
// "ab" in columns 1 to 3 ends too late, so {0, 3} is found. Range ends cut in the same way: with
// the end at {1, 2} that match is refused.
TEST(FinderFind, SelectsTheMatchWithTheCaretAtTheEndItWasFoundFrom) {
  const FindRow rows[] = {
      {"forward from the start", "ab", false, {0, 0}, false, {}, {}, true, {0, 0}, "[ab|] ab\nxab"},
      {"forward skips a match begun before", "ab", false, {0, 1}, false, {}, {}, true, {0, 3}, "ab [ab|]\nxab"},
      {"forward without case", "AB", false, {1, 0}, false, {}, {}, true, {1, 1}, "ab ab\nx[ab|]"},
      {"backward from the end", "ab", true, {1, 3}, false, {}, {}, true, {1, 1}, "ab ab\nx[|ab]"},
      {"backward ends at the start point", "ab", true, {1, 2}, false, {}, {}, true, {0, 3}, "ab [|ab]\nxab"},
      {"forward stops at the range end", "ab", false, {0, 4}, true, {0, 1}, {1, 2}, false, {}, "|ab ab\nxab"},
      {"backward stops at the range start", "ab", true, {0, 3}, true, {0, 1}, {1, 3}, false, {}, "|ab ab\nxab"},
      {"a range beyond the text is cut to it", "ab", false, {1, 0}, true, {0, 0}, {9, 9}, true, {1, 1},
       "ab ab\nx[ab|]"},
      {"forward from past a row's end", "ab", false, {0, 9}, false, {}, {}, true, {1, 1}, "ab ab\nx[ab|]"},
      {"backward from past a row's end", "ab", true, {0, 9}, false, {}, {}, true, {0, 3}, "ab [|ab]\nxab"},
      {"no match", "abc", false, {0, 0}, false, {}, {}, false, {}, "|ab ab\nxab"},
      {"no pattern", "", false, {0, 0}, false, {}, {}, false, {}, "|ab ab\nxab"},
  };
  for (const FindRow& row : rows) {
    SCOPED_TRACE(row.name);
    FinderBench bench("ab ab\nxab");
    bench.Pattern(row.pattern);
    bench.finder.UseRange = row.useRange;
    bench.finder.SetSearchRange(row.rangeStart, row.rangeEnd);
    // Starts at a position no search can return, so a result left unset cannot pass for {0, 0}.
    TLinePosition found{-1, -1};
    TMOXView* view = &bench.window->View();
    const bool ok = row.backward ? bench.finder.FindBackward(view, row.from, found)
                                 : bench.finder.FindForward(view, row.from, found);
    EXPECT_EQ(ok, row.found);
    if (row.found) {
      EXPECT_EQ(found, row.foundPos);
    }
    EXPECT_EQ(bench.window->Marked(), row.marked);
  }
}

// A view of another window is refused and its pane left alone. With no view the search still
// reports the position, but selects nothing.
TEST(FinderFind, RefusesViewsOfOtherWindowsAndWorksWithoutAView) {
  FinderBench bench("ab ab");
  FinderWindowDouble other;
  other.Load("ab ab");
  bench.Pattern("ab");
  TLinePosition found;
  EXPECT_FALSE(bench.finder.FindForward(&other.View(), {0, 1}, found));
  EXPECT_EQ(other.Marked(), "|ab ab");
  ASSERT_TRUE(bench.finder.FindForward(nullptr, {0, 1}, found));
  EXPECT_EQ(found, (TLinePosition{0, 3}));
  EXPECT_EQ(bench.window->Marked(), "|ab ab");
}

// The finder's window pointer turns null when the window is destroyed, and a search then returns
// false.
TEST(FinderFind, FindsNothingOnceTheWindowIsGone) {
  FinderBench bench("ab ab");
  bench.Pattern("ab");
  bench.window.reset();
  EXPECT_EQ(bench.finder.MOXWindow(), nullptr);
  TLinePosition found;
  EXPECT_FALSE(bench.finder.FindForward(nullptr, {0, 0}, found));
}

}  // namespace
}  // namespace qm::test
