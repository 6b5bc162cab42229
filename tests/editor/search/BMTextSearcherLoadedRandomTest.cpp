// A searcher asked again and again over a document loaded from a file, long enough that a window
// taken over whole blocks as they lie in the file moves several times: from the last match or
// from anywhere, with ranges ending anywhere, in either direction, and with edits gathered in a
// few places between searches, as a user editing one part of a large file does. Every answer
// equals the naive search of the document's text at that moment. Fixed seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/search/BMTextSearcher.h"
#include "editor/search/SearchWindow.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/search/NaiveSearch.h"
#include "tests/editor/search/SearchTestSupport.h"

namespace qm::test {
namespace {

// The line ends of the file: CR LF only; CR only; and every kind mixed, where the file's own kind
// ends rows and lone CRs and LFs stay in the rows' text. A match's row is found by counting line
// feeds where the rows allow it, and from the records where they do not.
enum class TLineEnds { CrLf, Cr, Mixed };

struct TLoadedCase {
  int32_t RowUnits;
  TDocumentListSizes Sizes;
  TLineEnds Ends = TLineEnds::CrLf;
};

std::u16string LoadedText(std::mt19937& random, size_t length, TLineEnds ends) {
  if (ends == TLineEnds::Mixed) return RandomText(random, length);
  std::u16string text = RandomCrLfText(random, length);
  if (ends == TLineEnds::Cr) std::erase(text, u'\n');
  return text;
}

TEST(BMTextSearcherLoadedRandom, SearchesOverBlocksInPlaceAndAfterGatheredEditsEqualTheNaiveSearch) {
  std::mt19937 random(20261214);
  auto range = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  // Small blocks, blocks of many rows, and rows wrapped without line ends.
  const TLoadedCase cases[] = {{0, {3, 8, 4096, 64}},
                               {0, {4, 200, 65536, 1024}},
                               {7, {3, 16, 4096, 64}},
                               {0, {4, 200, 65536, 1024}, TLineEnds::Cr},
                               {0, {4, 200, 65536, 1024}, TLineEnds::Mixed}};
  for (int trial = 0; trial < 8; ++trial) {
    const TLoadedCase& kind = cases[trial < 6 ? trial % 3 : trial - 3];
    const std::u16string text = LoadedText(random, TSearchWindow::kRunLoad + 20000 + random() % 30000, kind.Ends);
    const auto patternLength = static_cast<size_t>(range(trial % 2 == 0 ? 3 : 5, 7));
    const std::u16string pattern = text.substr(random() % (text.size() - patternLength), patternLength);
    const TNaiveOptions options{(trial & 1) != 0, (trial & 2) != 0};
    auto document = LoadDocument(text, kind.RowUnits, kind.Sizes);
    TBMTextSearcher searcher;
    Configure(searcher, *document, pattern, options);
    TNaiveText naive = NaiveTextOf(*document);
    std::vector<int64_t> matches = NaiveMatches(naive, pattern, options);
    const auto m = static_cast<int64_t>(pattern.size());
    // The places edits gather around.
    const int64_t spots[] = {range(0, 40000), range(100000, 140000), static_cast<int64_t>(naive.Units.size()) - 3000};
    int64_t last = 0;
    for (int search = 0; search < 70; ++search) {
      const int64_t total = static_cast<int64_t>(naive.Units.size());
      const int64_t action = range(0, 9);
      if (action == 0) {
        // From the last place to the first, so that each place still names the text it did.
        std::vector<int64_t> places;
        for (int edit = 0; edit < 4; ++edit) places.push_back(PlaceAt(naive, spots[range(0, 2)] + range(0, 2000)));
        std::sort(places.rbegin(), places.rend());
        for (size_t edit = 0; edit < places.size(); ++edit) {
          if (edit > 0 && places[edit] + 3 >= places[edit - 1]) continue;
          const int64_t end = PlaceAt(naive, places[edit] + range(0, 3));
          const std::u16string inserted = range(0, 2) == 0 ? pattern : RandomCrLfText(random, range(0, 4));
          ReplaceString(*document, PositionOf(*document, places[edit]), PositionOf(*document, end), inserted);
        }
        naive = NaiveTextOf(*document);
        matches = NaiveMatches(naive, pattern, options);
        continue;
      }
      const bool forward = range(0, 1) == 0;
      const int64_t near = PlaceAt(naive, action < 7 ? (forward ? last + 1 : last + m - 1) : range(0, total));
      const int64_t far = PlaceAt(naive, range(0, 3) == 0 ? range(0, total) : (forward ? total : 0));
      const int64_t from = forward ? near : far;
      const int64_t to = forward ? far : near;
      SCOPED_TRACE("trial " + std::to_string(trial) + " search " + std::to_string(search) + (forward ? " forward " : " backward ") +
                   std::to_string(from) + ".." + std::to_string(to) + " case " + std::to_string(options.MatchCase) +
                   " word " + std::to_string(options.WholeWord));
      const int64_t answer = SearchOnce(searcher, *document, from, to, forward);
      ASSERT_EQ(answer, ExpectedMatch(matches, m, from, to, forward));
      if (answer >= 0) last = answer;
    }
    // Every match in turn, where there are few enough to look each up.
    if (matches.size() > 200) continue;
    ASSERT_EQ(ForwardMatches(searcher, *document), matches);
    ASSERT_EQ(BackwardMatches(searcher, *document), matches);
  }
}

}  // namespace
}  // namespace qm::test
