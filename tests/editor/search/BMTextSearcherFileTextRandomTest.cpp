// Search over documents loaded from a file, whose rows the searcher reads in place from the line
// store's text file, in a store small enough that blocks page in and out under every window;
// then again after edits have moved some rows' texts into memory, so that windows mix both. Every
// match equals the naive search of the document's text, over texts longer than a few windows,
// some holding CRs and LFs that the document keeps as text.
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

// The text with every CR LF made the line end given (LF or CR), and some letters turned into
// the other one, which a document read from the file keeps as text. The text begins with that
// line end, so that it is taken for the file's.
std::u16string WithLoneLineEnds(std::mt19937& random, const std::u16string& text, char16_t lineEnd) {
  const char16_t other = lineEnd == u'\n' ? u'\r' : u'\n';
  std::u16string out{u'x', lineEnd};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      out += lineEnd;
      ++i;
    } else {
      out += text[i] == u'b' && random() % 8 == 0 ? other : text[i];
    }
  }
  return out;
}

TEST(BMTextSearcherFileTextRandom, EveryMatchEqualsTheNaiveSearchBeforeAndAfterEdits) {
  std::mt19937 random(20261213);
  for (int trial = 0; trial < 8; ++trial) {
    std::u16string text = RandomCrLfText(random, 2 * TTextSearcher::kWindowSize + 2000 + random() % 8000);
    if (trial >= 6) text = WithLoneLineEnds(random, text, trial == 6 ? u'\n' : u'\r');
    const int32_t rowUnits = trial % 3 == 2 ? 7 : 0;
    const size_t patternLength = (trial % 2 == 0 ? 2 : 5) + random() % 4;
    const std::u16string pattern = text.substr(random() % (text.size() - patternLength), patternLength);
    const TNaiveOptions options{(trial & 1) != 0, (trial & 2) != 0 || trial >= 6};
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
