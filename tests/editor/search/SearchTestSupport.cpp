// Documents for search tests.
#include "tests/editor/search/SearchTestSupport.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {

// Builds documents for the search tests and translates between row positions and plain unit
// indexes, so that a searcher's answers can be compared with the naive ones. Text is either
// inserted or loaded from a file, with rows wrapped on request. Configure prepares a searcher,
// which is then run once over a range or repeatedly from either end to collect its matches.
// ExpectedMatch picks the naive answer for the same range.
std::unique_ptr<TMOXDocument> MakeDocument(std::u16string_view text, int32_t rowUnits) {
  auto document = std::make_unique<TMOXDocument>();
  if (rowUnits > 0) {
    TParseLayout layout;
    layout.MaxChars = rowUnits;
    document->Processor().SetLayout(layout);
  }
  InsertString(*document, {0, 0}, text);
  return document;
}

std::unique_ptr<TMOXDocument> LoadDocument(const std::u16string& text, int32_t rowUnits, const TDocumentListSizes& sizes) {
  const std::filesystem::path path = TestFolder() / "search-file-text.txt";
  // The units are written as they lie in memory, without adding a byte order mark, so the load
  // below names UTF-16LE explicitly. This relies on a little-endian machine.
  WriteWholeFile(path, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)));
  auto document = std::make_unique<TMOXDocument>(sizes);
  if (rowUnits > 0) {
    TParseLayout layout;
    layout.MaxChars = rowUnits;
    document->Processor().SetLayout(layout);
  }
  // An ASSERT cannot be used here, because it returns without a value and this function returns a
  // document.
  EXPECT_TRUE(document->LoadFromFile(path, TCharCode::ccUTF16le, TCharCode::ccUTF16le));
  return document;
}

std::u16string RandomCrLfText(std::mt19937& random, size_t length) {
  const std::u16string text = RandomText(random, length);
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      out += text[i];
      continue;
    }
    out += u"\r\n";
    // A CR directly followed by an LF is one line end, so the LF is skipped. In the other order,
    // LF then CR, each becomes a CR LF of its own, and the result can be longer than the input.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

int64_t UnitIndex(TMOXDocument& document, TLinePosition pos) { return document.GetText({0, 0}, pos); }

int64_t PlaceAt(const TNaiveText& text, int64_t index) {
  // The index equal to the text's size is allowed, as the marks have one entry more than the
  // units. In "a\r\nb" index 2 lies between CR and LF and moves back to 1.
  index = std::clamp<int64_t>(index, 0, static_cast<int64_t>(text.Units.size()));
  return text.InsideLineEnd[static_cast<size_t>(index)] ? index - 1 : index;
}

TLinePosition PositionOf(TMOXDocument& document, int64_t index) {
  TLinePosition pos;
  document.MovePosition({0, 0}, static_cast<int32_t>(index), pos);
  return pos;
}

// Relies on the matches being in ascending order. With matches 0, 3 and 6 of length 2 and the
// range [0, 7], the last one would end at 8 and drops out, so forward gives 0 and backward 3.
int64_t ExpectedMatch(const std::vector<int64_t>& matches, int64_t length, int64_t from, int64_t to, bool forward) {
  int64_t answer = -1;
  for (const int64_t match : matches) {
    if (match < from || match + length > to) continue;
    if (forward) return match;
    answer = match;
  }
  return answer;
}

void Configure(TTextSearcher& searcher, TMOXDocument& document, const std::u16string& pattern, TNaiveOptions options) {
  searcher.SetDocument(&document);
  searcher.SetMatchCase(options.MatchCase);
  searcher.SetWholeWord(options.WholeWord);
  searcher.SetPattern(pattern.data(), static_cast<int32_t>(pattern.size()));
}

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
    // Matches arrive last first, so each goes in at the front to keep text order.
    matches.insert(matches.begin(), UnitIndex(document, found));
    if (matches.size() > 1 && matches[0] >= matches[1]) break;
    // The next match starts before this one, so it ends at most one unit before this one's end.
    document.MovePosition(found, searcher.PatternLength() - 1, to);
  }
  return matches;
}

int64_t SearchOnce(TTextSearcher& searcher, TMOXDocument& document, int64_t from, int64_t to, bool forward) {
  TLinePosition found;
  // Both indexes should already be off the middle of a CR LF, which is what PlaceAt provides.
  const TLinePosition start = PositionOf(document, from);
  const TLinePosition end = PositionOf(document, to);
  const bool hit = forward ? searcher.SearchForward(start, end, found) : searcher.SearchBackward(start, end, found);
  return hit ? UnitIndex(document, found) : -1;
}

}  // namespace qm::test
