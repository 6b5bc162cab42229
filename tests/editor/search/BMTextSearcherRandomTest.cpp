// Every match forward and backward, with and without case and whole word, against a naive
// search of the same text, over random texts and patterns with fixed seeds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/search/BMTextSearcher.h"
#include "tests/editor/search/NaiveSearch.h"
#include "tests/editor/search/SearchTestSupport.h"

namespace qm::test {
namespace {

std::vector<int64_t> ForwardMatches(TTextSearcher& searcher, TMOXDocument& document) {
  std::vector<int64_t> matches;
  const TLinePosition end = document.EndPosition();
  TLinePosition from{0, 0};
  TLinePosition found;
  while (searcher.SearchForward(from, end, found)) {
    matches.push_back(UnitIndex(document, found));
    // A searcher that does not move on would loop: the repeated match fails the comparison.
    if (matches.size() > 1 && matches.back() <= matches[matches.size() - 2]) break;
    // A match may start with a two-unit line end, which a move crosses whole or not at all.
    if (document.MovePosition(found, 1, from) == 0) document.MovePosition(found, 2, from);
  }
  return matches;
}

std::vector<int64_t> BackwardMatches(TTextSearcher& searcher, TMOXDocument& document) {
  std::vector<int64_t> matches;
  TLinePosition to = document.EndPosition();
  TLinePosition found;
  while (searcher.SearchBackward({0, 0}, to, found)) {
    matches.insert(matches.begin(), UnitIndex(document, found));
    if (matches.size() > 1 && matches[0] >= matches[1]) break;
    // The next match starts before this one, so it ends at most one unit before this one's end.
    document.MovePosition(found, searcher.PatternLength() - 1, to);
  }
  return matches;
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
    const TNaiveOptions options{(trial & 4) != 0, (trial & 8) != 0};
    SCOPED_TRACE("trial " + std::to_string(trial) + " row units " + std::to_string(rowUnits) + " case " +
                 std::to_string(options.MatchCase) + " word " + std::to_string(options.WholeWord));
    auto document = MakeDocument(text, rowUnits);
    TBMTextSearcher searcher;
    searcher.SetDocument(document.get());
    searcher.SetMatchCase(options.MatchCase);
    searcher.SetWholeWord(options.WholeWord);
    searcher.SetPattern(pattern.data(), static_cast<int32_t>(pattern.size()));
    const std::vector<int64_t> expected = NaiveMatches(NaiveTextOf(*document), pattern, options);
    ASSERT_EQ(ForwardMatches(searcher, *document), expected);
    ASSERT_EQ(BackwardMatches(searcher, *document), expected);
  }
}

}  // namespace
}  // namespace qm::test
