// Search over documents loaded from a file, whose rows the searcher reads in place from the line
// store's text file, in a store small enough that blocks page in and out under every window;
// then again after edits have moved some rows' texts into memory, so that windows mix both. Every
// match equals the naive search of the document's text, over texts longer than a few windows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/search/BMTextSearcher.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/search/NaiveSearch.h"
#include "tests/editor/search/SearchTestSupport.h"

namespace qm::test {
namespace {

TEST(BMTextSearcherFileTextRandom, EveryMatchEqualsTheNaiveSearchBeforeAndAfterEdits) {
  std::mt19937 random(20261213);
  for (int trial = 0; trial < 6; ++trial) {
    const std::u16string text = RandomCrLfText(random, 2 * TTextSearcher::kWindowSize + 2000 + random() % 8000);
    const int32_t rowUnits = trial % 3 == 2 ? 7 : 0;
    const size_t patternLength = (trial % 2 == 0 ? 2 : 5) + random() % 4;
    const std::u16string pattern = text.substr(random() % (text.size() - patternLength), patternLength);
    const TNaiveOptions options{(trial & 1) != 0, (trial & 2) != 0};
    SCOPED_TRACE("trial " + std::to_string(trial) + " row units " + std::to_string(rowUnits) + " case " +
                 std::to_string(options.MatchCase) + " word " + std::to_string(options.WholeWord));
    auto document = LoadDocument(text, rowUnits, {3, 8, 4096, 64});
    TBMTextSearcher searcher;
    Configure(searcher, *document, pattern, options);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "as loaded" : "after edits");
      const std::vector<int64_t> expected = NaiveMatches(NaiveTextOf(*document), pattern, options);
      ASSERT_EQ(ForwardMatches(searcher, *document), expected);
      ASSERT_EQ(BackwardMatches(searcher, *document), expected);
      // Edits in one stretch of the text, some putting the pattern in: their rows now live in
      // memory, so windows there mix rows in memory with rows in the file, and windows on either
      // side still lie in the file.
      const auto stretch = static_cast<int32_t>(random() % (document->CharCount() - 3000));
      for (int edit = 0; round == 0 && edit < 20; ++edit) {
        TLinePosition at;
        document->MovePosition({0, 0}, stretch + static_cast<int32_t>(random() % 3000), at);
        TLinePosition end;
        document->MovePosition(at, static_cast<int32_t>(random() % 3), end);
        ReplaceString(*document, at, end, edit % 3 == 0 ? pattern : RandomCrLfText(random, random() % 4));
      }
    }
  }
}

}  // namespace
}  // namespace qm::test
