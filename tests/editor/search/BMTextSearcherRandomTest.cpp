// Every match forward and backward, with and without case and whole word, against a naive
// search of the same text, over random texts and patterns with fixed seeds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/search/BMTextSearcher.h"
#include "editor/search/MatchNeighbours.h"
#include "tests/editor/search/SearchTestSupport.h"

namespace qm::test {
namespace {

struct TOptions {
  bool matchCase;
  bool wholeWord;
};

bool BoundsWordAt(const std::u16string& text, size_t at) {
  return text[at] == u'\n' || IsWordSeparator(text[at]);
}

// Unit indexes of every match, in text order.
std::vector<int64_t> NaiveMatches(const std::u16string& text, const std::u16string& pattern, TOptions options) {
  std::vector<int64_t> matches;
  const size_t m = pattern.size();
  for (size_t i = 0; m > 0 && i + m <= text.size(); ++i) {
    bool equal = true;
    for (size_t j = 0; equal && j < m; ++j) {
      equal = options.matchCase ? text[i + j] == pattern[j]
                                : TTextSearcher::FoldCase(text[i + j]) == TTextSearcher::FoldCase(pattern[j]);
    }
    if (!equal) continue;
    const bool splitsStart = i > 0 && IsHighSurrogate(text[i - 1]) && IsLowSurrogate(text[i]);
    const bool splitsEnd = i + m < text.size() && IsHighSurrogate(text[i + m - 1]) && IsLowSurrogate(text[i + m]);
    if (splitsStart || splitsEnd) continue;
    if (options.wholeWord && !((i == 0 || BoundsWordAt(text, i - 1)) && (i + m == text.size() || BoundsWordAt(text, i + m))))
      continue;
    matches.push_back(static_cast<int64_t>(i));
  }
  return matches;
}

std::vector<int64_t> ForwardMatches(TTextSearcher& searcher, TMOXDocument& document) {
  std::vector<int64_t> matches;
  const TLinePosition end = document.EndPosition();
  TLinePosition from{0, 0};
  TLinePosition found;
  while (searcher.SearchForward(from, end, found)) {
    matches.push_back(UnitIndex(document, found));
    document.MovePosition(found, 1, from);
  }
  return matches;
}

std::vector<int64_t> BackwardMatches(TTextSearcher& searcher, TMOXDocument& document) {
  std::vector<int64_t> matches;
  TLinePosition to = document.EndPosition();
  TLinePosition found;
  while (searcher.SearchBackward({0, 0}, to, found)) {
    matches.insert(matches.begin(), UnitIndex(document, found));
    // The next match starts before this one, so it ends at most one unit before this one's end.
    document.MovePosition(found, searcher.PatternLength() - 1, to);
  }
  return matches;
}

std::u16string RandomText(std::mt19937& random, size_t length) {
  static const std::u16string pieces[] = {u"a", u"b", u"A", u"B", u"ab", u" ", u" ", u"\t", u"\n", u"\xD83D\xDE00", u"\xDE00"};
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::u16string text;
  while (text.size() < length) text += pieces[pick(random)];
  return text;
}

TEST(BMTextSearcherRandom, EveryMatchEqualsTheNaiveSearchInBothDirections) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 400; ++trial) {
    const size_t length = trial % 10 == 0 ? 9000 + random() % 4000 : random() % 200;
    const std::u16string text = RandomText(random, length);
    const int32_t rowUnits = trial % 3 == 0 ? 5 : 0;
    std::u16string pattern;
    const size_t patternLength = 1 + random() % (trial % 7 == 0 ? 12 : 4);
    if (trial % 2 == 0 && text.size() >= patternLength) {
      pattern = text.substr(random() % (text.size() - patternLength + 1), patternLength);
    } else {
      pattern = RandomText(random, patternLength).substr(0, patternLength);
    }
    const TOptions options{(trial & 4) != 0, (trial & 8) != 0};
    SCOPED_TRACE("trial " + std::to_string(trial) + " row units " + std::to_string(rowUnits) + " case " +
                 std::to_string(options.matchCase) + " word " + std::to_string(options.wholeWord));
    auto document = MakeDocument(text, rowUnits);
    TBMTextSearcher searcher;
    searcher.SetDocument(document.get());
    searcher.SetMatchCase(options.matchCase);
    searcher.SetWholeWord(options.wholeWord);
    searcher.SetPattern(pattern.data(), static_cast<int32_t>(pattern.size()));
    const std::vector<int64_t> expected = NaiveMatches(text, pattern, options);
    ASSERT_EQ(ForwardMatches(searcher, *document), expected);
    ASSERT_EQ(BackwardMatches(searcher, *document), expected);
  }
}

}  // namespace
}  // namespace qm::test
