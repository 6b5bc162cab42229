// Tests of the word searcher and the character map.
#include "perl/highlight/TokenSearcher.h"

#include <gtest/gtest.h>

#include "perl/highlight/MatchTable.h"

namespace qm {
namespace {

TEST(TokenSearcherTest, FindsWordsByLengthThenCodeUnitsWithTheirOverallIndex) {
  TTokenSearchBuilder builder;
  // Added in neither length nor alphabetical order, so the indexes below can only come from
  // sorting in Build. "Fig" and "fig" differ in case alone and must stay two words, the capital
  // first by its code unit.
  for (auto [word, value] : {std::pair{u"pear", 4u}, {u"fig", 3u}, {u"apple", 5u}, {u"kiwi", 7u}, {u"Fig", 9u}})
    builder.Add(word, value);
  TTokenSearcher searcher;
  builder.Build(searcher);
  EXPECT_EQ(searcher.WordCount(), 5);
  EXPECT_EQ(searcher.LongestLength(), 5);
  // Overall order: Fig fig kiwi pear apple.
  const struct {
    const char16_t* word;
    int32_t index;
    uint32_t value;
  } cases[] = {{u"Fig", 0, 9}, {u"fig", 1, 3}, {u"kiwi", 2, 7}, {u"pear", 3, 4}, {u"apple", 4, 5}};
  for (const auto& row : cases) {
    uint32_t value = 0;
    EXPECT_EQ(searcher.Find(row.word, value), row.index);
    EXPECT_EQ(value, row.value);
  }
}

TEST(TokenSearcherTest, AnswersMinusOneForAbsentWordsAndLeavesTheValue) {
  TTokenSearchBuilder builder;
  builder.Add(u"pear", 4);
  builder.Add(u"fig", 3);
  TTokenSearcher searcher;
  builder.Build(searcher);
  // Covers the ways to miss: wrong case, a shorter or longer form of a stored word, a length no
  // word has, the empty word, and a difference in the last letter.
  for (const char16_t* word : {u"Pear", u"pea", u"pears", u"ab", u"", u"peas"}) {
    uint32_t value = 77;
    EXPECT_EQ(searcher.Find(word, value), -1);
    EXPECT_EQ(value, 77u);
  }
  uint32_t value = 0;
  // A null pointer must be answered with -1 even though the length given, 3, is that of a stored
  // word.
  EXPECT_EQ(searcher.Find(nullptr, 3, value), -1);
}

TEST(TokenSearcherTest, BuildingAgainReplacesTheSearchersWords) {
  TTokenSearcher searcher;
  TTokenSearchBuilder first;
  first.Add(u"long", 1);
  first.Build(searcher);
  TTokenSearchBuilder second;
  second.Add(u"ab", 2);
  second.Build(searcher);
  uint32_t value = 0;
  EXPECT_EQ(searcher.Find(u"long", value), -1);
  EXPECT_EQ(searcher.Find(u"ab", value), 0);
  EXPECT_EQ(searcher.WordCount(), 1);
  // The longest length falls from 4 to 2, so nothing of the first build remains.
  EXPECT_EQ(searcher.LongestLength(), 2);
  searcher.Clear();
  EXPECT_EQ(searcher.Find(u"ab", value), -1);
}

TEST(MatchTableTest, AssignsSuccessiveValuesAndSkipsWideCharacters) {
  TMatchTable table;
  EXPECT_EQ(table.Lookup(u'a'), 0u);
  table.Fill(9);
  EXPECT_EQ(table.Lookup(u'a'), 9u);
  EXPECT_EQ(table.Lookup(u'\xFF'), 9u);
  // Characters above 0xFF are skipped without using up a value: a and b get 1 and 2, then c gets 3
  // and d gets 4.
  table.Assign(u"ab\u3042c\u0100d", 1);
  EXPECT_EQ(table.Lookup(u'a'), 1u);
  EXPECT_EQ(table.Lookup(u'b'), 2u);
  EXPECT_EQ(table.Lookup(u'c'), 3u);
  EXPECT_EQ(table.Lookup(u'd'), 4u);
  EXPECT_EQ(table.Lookup(u'e'), 9u);
  // Wide characters answer 0, not the 9 that Fill gave the others.
  EXPECT_EQ(table.Lookup(u'\u3042'), 0u);
  EXPECT_EQ(table.Lookup(u'\u0100'), 0u);
}

}  // namespace
}  // namespace qm
