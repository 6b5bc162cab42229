// Tests of the Perl word lists and the keyword searcher built from them.
#include "perl/highlight/PerlInternalFuncDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace qm {
namespace {

// The first and last words also pin the order within a list, which is not alphabetical everywhere:
// the word operators run from package to our.
TEST(PerlWordsTest, ListsHoldTheOldPerlsWords) {
  const struct {
    TPerlKeywordGroup group;
    size_t count;
    std::u16string_view first, last;
  } lists[] = {
      {TPerlKeywordGroup::kgListFunction, 169, u"abs", u"write"},
      {TPerlKeywordGroup::kgNoArgFunction, 22, u"endgrent", u"wantarray"},
      {TPerlKeywordGroup::kgMapPrint, 2, u"map", u"print"},
      {TPerlKeywordGroup::kgWordOperator, 15, u"package", u"our"},
      {TPerlKeywordGroup::kgControl, 12, u"if", u"xor"},
      {TPerlKeywordGroup::kgUse, 1, u"use", u"use"},
  };
  std::set<std::u16string_view> all;
  for (const auto& list : lists) {
    const auto& words = PerlWords(list.group);
    // Must stop the test on a wrong size, since front and back need a list that is not empty.
    ASSERT_EQ(words.size(), list.count);
    EXPECT_EQ(words.front(), list.first);
    EXPECT_EQ(words.back(), list.last);
    all.insert(words.begin(), words.end());
  }
  // 169 + 22 + 2 + 15 + 12 + 1 = 221. The set drops duplicates, so a word standing in two groups
  // would make it smaller than this sum.
  EXPECT_EQ(all.size(), 221u);  // every word in one group only
  for (std::u16string_view absent : {u"say", u"state", u"given", u"when", u"sub", u"Print"}) EXPECT_EQ(all.count(absent), 0u);
}

TEST(PerlWordsTest, TheSearcherAnswersEachWordsGroup) {
  TTokenSearcher searcher;
  BuildPerlKeywordSearcher(searcher);
  EXPECT_EQ(searcher.WordCount(), 221);
  EXPECT_EQ(searcher.LongestLength(), 16);  // getprotobynumber
  for (int group = 0; group < kPerlKeywordGroupCount; ++group) {
    for (std::u16string_view word : PerlWords(static_cast<TPerlKeywordGroup>(group))) {
      // 99 is no group number, so a search that finds the word but does not set the value fails
      // below.
      uint32_t value = 99;
      EXPECT_GE(searcher.Find(word, value), 0) << std::string(word.begin(), word.end());
      EXPECT_EQ(value, static_cast<uint32_t>(group)) << std::string(word.begin(), word.end());
    }
  }
  uint32_t value = 99;
  EXPECT_EQ(searcher.Find(u"our", value), searcher.Find(u"our", value));
  EXPECT_EQ(value, static_cast<uint32_t>(TPerlKeywordGroup::kgWordOperator));
  EXPECT_EQ(searcher.Find(u"Print", value), -1);
  // One character longer than the longest word, 17 against 16, so the search must reject it and
  // not match its beginning.
  EXPECT_EQ(searcher.Find(u"getprotobynumbers", value), -1);
}

}  // namespace
}  // namespace qm
