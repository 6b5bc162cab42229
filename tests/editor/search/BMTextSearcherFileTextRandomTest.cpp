// Search over documents loaded from a file, whose rows the searcher reads in place from the line
// store's text file, in a store small enough that blocks page in and out under every window;
// then again after edits have moved some rows' texts into memory, so that windows mix both. Every
// match equals the naive search of the document's text, over texts longer than a few windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "editor/search/BMTextSearcher.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/search/NaiveSearch.h"
#include "tests/editor/search/SearchTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

// Random text whose every CR and LF is part of a CR LF: a loaded document takes the file's line
// end for its own and keeps other CRs and LFs as text, which the naive search would count as
// line ends.
std::u16string RandomCrLfText(std::mt19937& random, size_t length) {
  const std::u16string text = RandomText(random, length);
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      out += text[i];
      continue;
    }
    out += u"\r\n";
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

std::unique_ptr<TMOXDocument> LoadDocument(const std::u16string& text, int32_t rowUnits) {
  const std::filesystem::path path = TestFolder() / "search-file-text.txt";
  WriteWholeFile(path, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)));
  // Three pages of eight rows and a small arena: the store pages and swaps throughout a window.
  auto document = std::make_unique<TMOXDocument>(TDocumentListSizes{3, 8, 4096, 64});
  if (rowUnits > 0) {
    TParseLayout layout;
    layout.MaxChars = rowUnits;
    document->Processor().SetLayout(layout);
  }
  EXPECT_TRUE(document->LoadFromFile(path, TCharCode::ccUTF16le, TCharCode::ccUTF16le));
  return document;
}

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
    auto document = LoadDocument(text, rowUnits);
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
