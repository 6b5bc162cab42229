// One searcher asked again and again, as a find-next and a find-previous do, from the last match
// or from anywhere, in either direction, with edits between some searches: every answer equals
// the naive search of the document's text at that moment. Fixed seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/search/BMTextSearcher.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/search/NaiveSearch.h"
#include "tests/editor/search/SearchTestSupport.h"

namespace qm::test {
namespace {

struct TStep {
  std::mt19937& Random;
  int64_t Range(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(Random);
  }
};

TEST(BMTextSearcherRandom, SearchesFromAnyPlaceAndAfterEditsEqualTheNaiveSearch) {
  std::mt19937 random(20240612);
  TStep step{random};
  for (int trial = 0; trial < 120; ++trial) {
    const size_t length = trial % 8 == 0 ? 9000 + random() % 4000 : 50 + random() % 300;
    const std::u16string text = RandomText(random, length);
    const int32_t rowUnits = trial % 3 == 0 ? 5 : 0;
    const auto patternLength = static_cast<size_t>(step.Range(1, trial % 5 == 0 ? 10 : 3));
    std::u16string pattern = text.substr(random() % (text.size() - patternLength + 1), patternLength);
    if (trial % 4 == 1) pattern = RandomText(random, patternLength).substr(0, patternLength);
    const TNaiveOptions options{(trial & 2) != 0, (trial & 4) != 0};
    auto document = MakeDocument(text, rowUnits);
    TBMTextSearcher searcher;
    Configure(searcher, *document, pattern, options);
    TNaiveText naive = NaiveTextOf(*document);
    std::vector<int64_t> matches = NaiveMatches(naive, pattern, options);
    const auto m = static_cast<int64_t>(pattern.size());
    int64_t last = 0;
    for (int search = 0; search < 80; ++search) {
      const int64_t total = static_cast<int64_t>(naive.Units.size());
      const int64_t action = step.Range(0, 9);
      if (action == 0) {
        // An edit near the last match, where a window kept from before would still hold the
        // old text: the next search must see the new one.
        const int64_t at = PlaceAt(naive, last + step.Range(-20, 20));
        const int64_t end = PlaceAt(naive, at + step.Range(0, 3));
        const std::u16string inserted = step.Range(0, 2) == 0 ? pattern : RandomText(random, step.Range(0, 4));
        ReplaceString(*document, PositionOf(*document, at), PositionOf(*document, end), inserted);
        naive = NaiveTextOf(*document);
        matches = NaiveMatches(naive, pattern, options);
        continue;
      }
      const bool forward = step.Range(0, 1) == 0;
      // Mostly on from the last match, as a find-next does; sometimes from anywhere.
      const int64_t near = PlaceAt(naive, action < 7 ? (forward ? last + 1 : last + m - 1) : step.Range(0, total));
      // Mostly the document's edge, which lets the searcher keep its window.
      const int64_t far = PlaceAt(naive, step.Range(0, 4) == 0 ? step.Range(0, total) : (forward ? total : 0));
      const int64_t from = forward ? near : far;
      const int64_t to = forward ? far : near;
      SCOPED_TRACE("trial " + std::to_string(trial) + " search " + std::to_string(search) + (forward ? " forward " : " backward ") +
                   std::to_string(from) + ".." + std::to_string(to) + " row units " + std::to_string(rowUnits) +
                   " case " + std::to_string(options.MatchCase) + " word " + std::to_string(options.WholeWord));
      const int64_t answer = SearchOnce(searcher, *document, from, to, forward);
      ASSERT_EQ(answer, ExpectedMatch(matches, m, from, to, forward));
      if (answer >= 0) last = answer;
    }
  }
}

}  // namespace
}  // namespace qm::test
