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

// Builds a document from random text, searches it in both directions and requires the same match
// list as the naive search. The trial number picks text length, row width, pattern source and
// options, so a failing trial can be repeated.
TEST(BMTextSearcherRandom, EveryMatchEqualsTheNaiveSearchInBothDirections) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 400; ++trial) {
    const size_t length = trial % 10 == 0 ? 9000 + random() % 4000 : random() % 200;
    const std::u16string text = RandomText(random, length);
    const int32_t rowUnits = trial % 3 == 0 ? 5 : 0;
    std::u16string pattern;
    const size_t patternLength = 1 + random() % (trial % 7 == 0 ? 12 : 4);
    // Even trials cut the pattern from the text, so that it occurs there at least once; the size
    // check also keeps the modulus above zero.
    if (trial % 2 == 0 && text.size() >= patternLength) {
      pattern = text.substr(random() % (text.size() - patternLength + 1), patternLength);
    } else {
      pattern = RandomText(random, patternLength).substr(0, patternLength);
    }
    // Bits 2 and 3 of the trial number set the options, so all four combinations come up in every
    // 16 trials.
    const TNaiveOptions options{(trial & 4) != 0, (trial & 8) != 0};
    SCOPED_TRACE("trial " + std::to_string(trial) + " row units " + std::to_string(rowUnits) + " case " +
                 std::to_string(options.MatchCase) + " word " + std::to_string(options.WholeWord));
    auto document = MakeDocument(text, rowUnits);
    TBMTextSearcher searcher;
    Configure(searcher, *document, pattern, options);
    const std::vector<int64_t> expected = NaiveMatches(NaiveTextOf(*document), pattern, options);
    ASSERT_EQ(ForwardMatches(searcher, *document), expected);
    ASSERT_EQ(BackwardMatches(searcher, *document), expected);
  }
}

}  // namespace
}  // namespace qm::test
