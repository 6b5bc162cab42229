// Replacing without a prompt: every match as one undo step, within the range when one is used,
// with progress, inside the host's modal phase.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/window/FinderTestSupport.h"

namespace qm::test {
namespace {

// Replaces without asking and checks the text, the calls the host received and that one undo
// restores everything. Each run goes through the host: it is started, locks once, unlocks once and
// hears one end, even when nothing matches. The host is still queried between replacements, which
// lets it stop a run, and gets progress in rows. The last test compares thousands of replacements
// with a result built separately on a plain string.
struct ReplaceRow {
  const char* name;
  const char* text;
  const char* pattern;
  const char* replacement;
  bool backward;
  bool all;
  TLinePosition from;
  bool useRange;
  TLinePosition rangeStart;
  TLinePosition rangeEnd;
  const char* expected;
};

// The row whose range grows shows the end of the range moving with the text. Each "a" becomes two
// rows, so the four replacements carry the end from row 1 to row 5, and the "a a" below stays
// untouched. With a fixed end, the matches pushed down past row 1 would be missed.
TEST(FinderReplaceAll, ReplacesEachMatchOnceAsOneUndoStep) {
  const ReplaceRow rows[] = {
      {"x by xx forward", "xxx", "x", "xx", false, true, {0, 0}, false, {}, {}, "xxxxxx"},
      {"x by xx backward", "xxx", "x", "xx", true, true, {0, 3}, false, {}, {}, "xxxxxx"},
      {"removing", "xyx\nx", "x", "", false, true, {0, 0}, false, {}, {}, "y\n"},
      {"forward from the middle", "a a a", "a", "b", false, true, {0, 1}, false, {}, {}, "a b b"},
      {"single forward", "a a a", "a", "b", false, false, {0, 1}, false, {}, {}, "a b a"},
      {"single backward", "a a a", "a", "b", true, false, {0, 5}, false, {}, {}, "a a b"},
      {"within a range", "a a\na a\na a", "a", "b", false, true, {1, 0}, true, {1, 0}, {1, 3}, "a a\nb b\na a"},
      {"a range whose rows grow keeps its end on its text", "a a\na a\na a", "a", "c\nc", false, true, {0, 0}, true,
       {0, 0}, {1, 3}, "c\nc c\nc\nc\nc c\nc\na a"},
      {"within a range backward", "a a\na a\na a", "a", "bb", true, true, {2, 1}, true, {0, 2}, {2, 1},
       "a bb\nbb bb\nbb a"},
  };
  for (const ReplaceRow& row : rows) {
    SCOPED_TRACE(row.name);
    FinderBench bench(row.text);
    bench.Pattern(row.pattern);
    bench.finder.ReplaceAll = row.all;
    bench.finder.UseRange = row.useRange;
    bench.finder.SetSearchRange(row.rangeStart, row.rangeEnd);
    // Copied before the run, because the handler is exchanged while replacing and the original has
    // to be back afterwards.
    const TMOXUpdateEvent windowHandler = bench.window->onUpdate;

    ASSERT_TRUE(bench.Replace(row.backward, row.from, row.replacement));
    EXPECT_EQ(bench.window->Text(), row.expected);
    EXPECT_EQ(bench.host.ends, 1);
    EXPECT_EQ(bench.host.locks, 1);
    EXPECT_EQ(bench.host.unlocks, 1);
    EXPECT_EQ(bench.host.changeAlls, 1);
    EXPECT_FALSE(bench.finder.Replacing());
    // The window hears every change, and gets its handler back.
    EXPECT_GT(bench.window->rowChanges, 0);
    EXPECT_TRUE(bench.window->onUpdate == windowHandler);

    // A single undo must restore the full text, however many matches were replaced.
    ASSERT_TRUE(bench.window->View().Undo());
    EXPECT_EQ(bench.window->Text(), row.text);
  }
}

// Each pair is the rows covered so far and the rows to cover. Three rows give a total of 2, and a
// backward run from row 2 also counts up from 0.
TEST(FinderReplaceAll, ReportsProgressInRowsFromWhereItStarted) {
  for (const bool backward : {false, true}) {
    SCOPED_TRACE(backward ? "backward" : "forward");
    FinderBench bench("x\nx\nx");
    bench.Pattern("x");
    bench.finder.ReplaceAll = true;
    ASSERT_TRUE(bench.Replace(backward, backward ? TLinePosition{2, 1} : TLinePosition{0, 0}, "y"));
    const std::vector<std::pair<int32_t, int32_t>> expected{{0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(bench.host.progress, expected);
    EXPECT_EQ(bench.window->Text(), "y\ny\ny");
  }
}

// Even without a prompt the host is queried after each replacement. The first answer, none, lets
// the run go on, and the cancel after the second stops it. What was already replaced stays, hence
// "b b a".
TEST(FinderReplaceAll, AnAnswerDuringTheRunStopsIt) {
  FinderBench bench("a a a");
  bench.Pattern("a");
  bench.finder.ReplaceAll = true;
  bench.host.answers = {kQueryNone, kQueryCancel};
  ASSERT_TRUE(bench.Replace(false, {0, 0}, "b"));
  EXPECT_EQ(bench.window->Text(), "b b a");
  EXPECT_EQ(bench.host.queried.size(), 2u);
  EXPECT_EQ(bench.host.ends, 1);
}

TEST(FinderReplaceAll, WithoutAMatchTheHostStillHearsTheEnd) {
  FinderBench bench("a a a");
  bench.Pattern("z");
  bench.finder.ReplaceAll = true;
  ASSERT_TRUE(bench.Replace(false, {0, 0}, "b"));
  EXPECT_EQ(bench.window->Text(), "a a a");
  EXPECT_EQ(bench.host.ends, 1);
  EXPECT_EQ(bench.host.unlocks, 1);
  // A run that changed nothing must not leave an empty undo step.
  EXPECT_FALSE(bench.window->View().Undo());
}

// Every match of a long document, replaced by a longer text, a shorter one, one that adds a line
// and none, comes back exactly with one undo, and that undo is the only step.
TEST(FinderReplaceAll, OneUndoGivesBackTheWholeTextOfManyReplacements) {
  std::string original;
  for (int line = 0; line < 3000; ++line)
    original += "print $x" + std::to_string(line) + "; # print\n" + (line % 7 == 0 ? "\n" : "");
  // Each of the 3000 lines has two matches, and this one brings the total to 6001. It ends the
  // text without a line feed, so a match at the very end is covered too.
  original += "print";
  for (const char* replacement : {"PRINT", "say", "p\nq", ""}) {
    SCOPED_TRACE(replacement);
    FinderBench bench(original);
    bench.Pattern("print");
    bench.finder.ReplaceAll = true;
    // No host answers: the run goes to the end.
    bench.finder.OnQueryReplace = {};
    std::string expected;
    // Builds the expected text by walking the original only, so inserted text is never searched
    // again. Each round copies what lies before the match, adds the replacement and skips the 5
    // letters of "print". The last round finds nothing and copies the remainder, here empty.
    for (size_t at = 0;;) {
      const size_t found = original.find("print", at);
      expected.append(original, at, found == std::string::npos ? std::string::npos : found - at);
      if (found == std::string::npos) break;
      expected += replacement;
      at = found + 5;
    }

    ASSERT_TRUE(bench.Replace(false, {0, 0}, replacement));
    ASSERT_EQ(bench.window->Text(), expected);
    ASSERT_TRUE(bench.window->View().Undo());
    EXPECT_EQ(bench.window->Text(), original);
    EXPECT_FALSE(bench.window->View().Undo());
  }
}

}  // namespace
}  // namespace qm::test
