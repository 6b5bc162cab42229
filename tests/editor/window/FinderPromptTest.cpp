// Replacing with a prompt: each match selected and the host's answer followed.
#include <gtest/gtest.h>

#include "tests/editor/window/FinderTestSupport.h"

namespace qm::test {
namespace {

// Drives a prompted replace with a scripted host that gives its answers in order and records the
// pane at each query. The answers are 6 for yes, 7 for no, 2 for cancel, 8 for all and 0 for not
// decided yet. Afterwards the text, the recorded panes and the undo steps must agree with the
// script, and the host must have heard the end once.
struct PromptRow {
  const char* name;
  bool backward;
  bool all;
  std::deque<uint16_t> answers;
  std::vector<std::string> queried;  // the pane as each prompt showed it
  const char* expected;
  std::vector<std::string> undone;  // the text after each further undo
};

// Each yes is an undo step of its own. In the row answered 7, 8, the match at the prompt is
// replaced as one step and those after it as another, so the first undo gives "x yy x" and the
// second "x x x".
TEST(FinderPrompt, FollowsEachAnswer) {
  const PromptRow rows[] = {
      {"no to every match visits each once", false, true, {7, 7, 7},
       {"[x|] x x", "x [x|] x", "x x [x|]"}, "x x x", {}},
      {"yes and no", false, true, {6, 7, 6}, {"[x|] x x", "yy [x|] x", "yy x [x|]"}, "yy x yy", {"yy x x", "x x x"}},
      {"cancel", false, true, {2}, {"[x|] x x"}, "x x x", {}},
      {"an unknown answer ends it", false, true, {5}, {"[x|] x x"}, "x x x", {}},
      {"all replaces the rest as one step", false, true, {7, 8}, {"[x|] x x", "x [x|] x", "x yy yy|"}, "x yy yy",
       {"x yy x", "x x x"}},
      {"yes once without replace-all", false, false, {6}, {"[x|] x x"}, "yy x x", {"x x x"}},
      {"no once without replace-all", false, false, {7}, {"[x|] x x"}, "x x x", {}},
      {"no answer yet asks again", false, false, {0, 6}, {"[x|] x x", "[x|] x x"}, "yy x x", {"x x x"}},
      {"backward selects towards the start", true, true, {7, 6, 7}, {"x x [|x]", "x [|x] x", "[|x] yy x"}, "x yy x",
       {"x x x"}},
  };
  for (const PromptRow& row : rows) {
    SCOPED_TRACE(row.name);
    FinderBench bench("x x x");
    bench.Pattern("x");
    bench.finder.PromptOnReplace = true;
    bench.finder.ReplaceAll = row.all;
    bench.host.answers = row.answers;
    ASSERT_TRUE(bench.Replace(row.backward, row.backward ? TLinePosition{0, 5} : TLinePosition{0, 0}, "yy"));
    EXPECT_EQ(bench.host.queried, row.queried);
    EXPECT_EQ(bench.window->Text(), row.expected);
    EXPECT_EQ(bench.host.ends, 1);
    EXPECT_EQ(bench.host.locks, bench.host.unlocks);
    for (const std::string& undone : row.undone) {
      ASSERT_TRUE(bench.window->View().Undo());
      EXPECT_EQ(bench.window->Text(), undone);
    }
    // A further undo must find nothing, so the listed steps are all the run left behind.
    EXPECT_FALSE(bench.window->View().Undo());
  }
}

TEST(FinderPrompt, BackwardXByXxEnds) {
  FinderBench bench("xxx");
  bench.Pattern("x");
  bench.finder.PromptOnReplace = true;
  bench.finder.ReplaceAll = true;
  // Answers yes without end, so a run that came back to the x's it had just inserted would never
  // finish. Three queries and six letters show that each original x is visited once.
  bench.host.whenEmpty = kQueryYes;
  ASSERT_TRUE(bench.Replace(true, {0, 3}, "xx"));
  EXPECT_EQ(bench.window->Text(), "xxxxxx");
  EXPECT_EQ(bench.host.queried.size(), 3u);
}

}  // namespace
}  // namespace qm::test
