// Boyer-Moore search over documents: case folding, whole words, rows that wrap, line ends and
// surrogate pairs at the ends of a match, windows, and the tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/document/MOXDocumentError.h"
#include "editor/search/BMTextSearcher.h"
#include "tests/editor/search/SearchTestSupport.h"

namespace qm::test {
namespace {

using TFound = std::optional<TLinePosition>;

// A miss is an empty TFound, so a row that must find nothing gives {} twice, and a text with a
// single match gives the same position for both directions. Offsets count UTF-16 units within a
// row, not characters.
struct TSearchCase {
  const char* name;
  std::u16string text;
  std::u16string pattern;
  bool matchCase;
  bool wholeWord;
  int32_t rowUnits;  // 0: rows break only at line ends
  TFound forward;    // the first match of the whole document
  TFound backward;   // the last one
};

// Turns the searcher's bool and out parameter into one optional for a search of the whole
// document. The position starts as -1:-1, so a hit reported without writing found shows up as a
// wrong place and cannot pass for {0, 0}.
TFound Search(TBMTextSearcher& searcher, TMOXDocument& document, bool forward) {
  TLinePosition found{-1, -1};
  const bool hit = forward ? searcher.SearchForward({0, 0}, document.EndPosition(), found)
                           : searcher.SearchBackward({0, 0}, document.EndPosition(), found);
  return hit ? TFound(found) : std::nullopt;
}

// Makes a mismatch readable in the test's output: row 1, offset 0 becomes "1:0". A miss becomes
// "none", which no position can produce.
std::string Describe(const TFound& found) {
  return found ? std::to_string(found->Index) + ":" + std::to_string(found->Offset) : "none";
}

// Every row is searched from both ends with the same pattern. The two answers differ only in the
// rows whose text holds several valid matches.
TEST(BMTextSearcher, FindsTheFirstAndLastMatchOfEachCase) {
  // One character beyond U+FFFF takes two units, a high half and a low half. Between x and y the
  // halves stand at 1 and 2, so a match may start at 1 or end at 3, but may neither start nor end
  // at 2.
  const std::u16string pair = u"\xD83D\xDE00";
  std::u16string longFold;
  // The forty pairs fill places 0 to 79, the blank is at 80 and A@ starts at 81. Folding by
  // setting 0x20 on every unit would make @ equal to ` and report a match at 0.
  for (int i = 0; i < 40; ++i) longFold += u"a`";
  longFold += u" A@";
  // Wrapped rows carry no line end: "abcd ef" at three units a row lies as "abc", "d e" and "f",
  // so ef at place 5 is {1, 2}, and abc runs on into the d of the next row. In "yx x x" the match
  // at 1 fails as a word because of the y. The one at 3 overlaps it, so a search that moved on by
  // the whole pattern would miss it.
  const TSearchCase cases[] = {
      {"a-z fold to A-Z: ab in xAB", u"xAB", u"ab", false, false, 0, TLinePosition{0, 1}, TLinePosition{0, 1}},
      {"with MatchCase ab is not AB", u"xAB", u"ab", true, false, 0, {}, {}},
      {"e acute is not folded", u"\u00C9t\u00E9", u"\u00E9t\u00C9", false, false, 0, {}, {}},
      // Long enough for the wide compares: ` is @ with 0x20 set, and only letters fold.
      {"only letters fold in a long text", longFold, u"a@", false, false, 0, TLinePosition{0, 81}, TLinePosition{0, 81}},
      {"folded tables find Aab in zAAb", u"zAAb", u"Aab", false, false, 0, TLinePosition{0, 1}, TLinePosition{0, 1}},
      {"folded tables find aAB in zaaB", u"zaaB", u"aAB", false, false, 0, TLinePosition{0, 1}, TLinePosition{0, 1}},
      {"first and last of three", u"ab ab ab", u"ab", true, false, 0, TLinePosition{0, 0}, TLinePosition{0, 6}},
      {"overlapping matches", u"aaaa", u"aa", true, false, 0, TLinePosition{0, 0}, TLinePosition{0, 2}},
      {"whole word between blanks", u"a cat\tb", u"cat", true, true, 0, TLinePosition{0, 2}, TLinePosition{0, 2}},
      {"whole word not inside concat", u"concat b", u"cat", true, true, 0, {}, {}},
      {"whole word after a line break", u"dog\ncat b", u"cat", true, true, 0, TLinePosition{1, 0}, TLinePosition{1, 0}},
      {"whole word before a line break", u"a cat\r\nb", u"cat", true, true, 0, TLinePosition{0, 2}, TLinePosition{0, 2}},
      {"whole word at the document's edges", u"cat", u"cat", true, true, 0, TLinePosition{0, 0}, TLinePosition{0, 0}},
      {"rejected word retried one unit on", u"yx x x", u"x x", true, true, 0, TLinePosition{0, 3}, TLinePosition{0, 3}},
      {"rejected word retried one unit back", u"x x xy", u"x x", true, true, 0, TLinePosition{0, 0}, TLinePosition{0, 0}},
      {"a match across a line end", u"ab\ncd", u"b\nc", true, false, 0, TLinePosition{0, 1}, TLinePosition{0, 1}},
      {"no match starts inside CR LF", u"a\r\nb", u"\nb", true, false, 0, {}, {}},
      {"no match ends inside CR LF", u"a\r\nb", u"a\r", true, false, 0, {}, {}},
      {"a whole CR LF matches", u"a\r\nb", u"a\r\nb", true, false, 0, TLinePosition{0, 0}, TLinePosition{0, 0}},
      {"a whole pair matches", u"x" + pair + u"y", pair, true, false, 0, TLinePosition{0, 1}, TLinePosition{0, 1}},
      {"no match starts inside a pair", u"x" + pair + u"y", u"\xDE00y", true, false, 0, {}, {}},
      {"no match ends inside a pair", u"x" + pair + u"y", u"x\xD83D", true, false, 0, {}, {}},
      {"a lone low half matches", u"x\xDE00y", u"\xDE00", true, false, 0, TLinePosition{0, 1}, TLinePosition{0, 1}},
      {"a match starts on the row it continues to", u"abc def", u"def", true, false, 4, TLinePosition{1, 0}, TLinePosition{1, 0}},
      {"a word is bounded by the next row's blank", u"abc def", u"abc", true, true, 3, TLinePosition{0, 0}, TLinePosition{0, 0}},
      {"a word goes on into the next row", u"abcd ef", u"abc", true, true, 3, {}, {}},
      {"a word across two rows", u"abcd ef", u"ef", true, true, 3, TLinePosition{1, 2}, TLinePosition{1, 2}},
      {"a word after a wrapped row's text", u"abcdef", u"def", true, true, 3, {}, {}},
      {"empty pattern finds nothing", u"abc", u"", true, false, 0, {}, {}},
      {"pattern longer than the text", u"ab", u"abc", true, false, 0, {}, {}},
  };
  for (const TSearchCase& row : cases) {
    SCOPED_TRACE(row.name);
    auto document = MakeDocument(row.text, row.rowUnits);
    // A new searcher for each row keeps the options and pattern of one case from reaching the
    // next.
    TBMTextSearcher searcher;
    searcher.SetDocument(document.get());
    searcher.SetMatchCase(row.matchCase);
    searcher.SetWholeWord(row.wholeWord);
    // The length is passed separately, so the empty pattern goes in as length 0 and must be a
    // miss, not a match at every place.
    searcher.SetPattern(row.pattern.data(), static_cast<int32_t>(row.pattern.size()));
    EXPECT_EQ(Describe(Search(searcher, *document, true)), Describe(row.forward));
    EXPECT_EQ(Describe(Search(searcher, *document, false)), Describe(row.backward));
  }
}

// MatchCase set after the pattern still decides how the pattern compares, in both directions,
// whichever units of the pattern are folded (its first and last are looked for first).
TEST(BMTextSearcher, MatchCaseSetAfterThePatternDecidesHowItCompares) {
  struct TCaseRow {
    const char* name;
    bool matchCase;
    // Plain unit indexes are enough here, since the text has a single row and no line ends.
    int64_t forward;   // unit index of the first match, -1 for none
    int64_t backward;  // of the last match
  };
  // The text holds abAa exactly at 9 and folded forms at 1 and 15.
  const std::u16string text = u"zABAA xx abAa yABaA.";
  const TCaseRow rows[] = {
      {"folded: ABAA, abAa and ABaA all match", false, 1, 15},
      {"exact: only abAa", true, 9, 9},
  };
  for (const TCaseRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto document = MakeDocument(text, 0);
    TBMTextSearcher searcher;
    searcher.SetDocument(document.get());
    // The order is the point: the pattern goes in under the searcher's initial case rule and the
    // option follows. If the exact row still compared by folded units, it would answer 1 and 15
    // instead of 9 and 9.
    searcher.SetPattern(u"abAa", 4);
    searcher.SetMatchCase(row.matchCase);
    TLinePosition found;
    // A failed search has to end the test here, because found has a meaning only after a hit.
    ASSERT_TRUE(searcher.SearchForward({0, 0}, document->EndPosition(), found));
    EXPECT_EQ(UnitIndex(*document, found), row.forward);
    ASSERT_TRUE(searcher.SearchBackward({0, 0}, document->EndPosition(), found));
    EXPECT_EQ(UnitIndex(*document, found), row.backward);
  }
}

// Windows hold 4096 units: matches placed across the first boundaries seen from either end.
TEST(BMTextSearcher, FindsMatchesThatStraddleWindows) {
  // The line is 20 units long, so the loop stops at 615 lines, 12300 units, the first multiple of
  // 20 not below 12288.
  std::u16string text;
  while (text.size() < 3 * TTextSearcher::kWindowSize) text += u"the quick brown fox\n";
  const std::u16string needle = u"NEEDLE";
  const size_t total = text.size();
  // Each place puts three of the needle's six units on either side of a boundary. The first is
  // 4093, across 4096 as counted from the start; the second is 8201, across 8204, which is 4096
  // units before the end.
  const size_t places[] = {TTextSearcher::kWindowSize - 3, total - TTextSearcher::kWindowSize - 3};
  // The needle replaces as many units as it has, so the total stays 12300 and the second place
  // remains right after the first replacement.
  for (const size_t place : places) text.replace(place, needle.size(), needle);
  auto document = MakeDocument(text);
  TBMTextSearcher searcher;
  searcher.SetDocument(document.get());
  searcher.SetMatchCase(true);
  searcher.SetPattern(needle.data(), static_cast<int32_t>(needle.size()));
  const TFound first = Search(searcher, *document, true);
  const TFound last = Search(searcher, *document, false);
  // Both are dereferenced below, so a miss must stop the test first.
  ASSERT_TRUE(first && last);
  EXPECT_EQ(UnitIndex(*document, *first), static_cast<int64_t>(places[0]));
  EXPECT_EQ(UnitIndex(*document, *last), static_cast<int64_t>(places[1]));
}

TEST(BMTextSearcher, SearchesOnlyBetweenItsPositions) {
  auto document = MakeDocument(u"ab ab\nab ab");
  TBMTextSearcher searcher;
  searcher.SetDocument(document.get());
  searcher.SetPattern(u"ab", 2);
  TLinePosition found;
  // Starting at {0, 1} cuts off the a of the first ab, so the match at {0, 0} no longer counts and
  // the next one is the answer.
  ASSERT_TRUE(searcher.SearchForward({0, 1}, {1, 2}, found));
  EXPECT_EQ(found, (TLinePosition{0, 3}));
  // The ab on row 1 would end at {1, 2}, one unit past this end, so the search falls back to row
  // 0. A match has to lie wholly inside the range.
  ASSERT_TRUE(searcher.SearchBackward({0, 1}, {1, 1}, found));
  EXPECT_EQ(found, (TLinePosition{0, 3}));
  // With the end one unit further on, the same ab fits exactly: a match may end at the range's
  // end.
  ASSERT_TRUE(searcher.SearchBackward({0, 1}, {1, 2}, found));
  EXPECT_EQ(found, (TLinePosition{1, 0}));
  // Both positions exist in the document but stand in reverse order, which is answered with a miss
  // and not with an exception.
  EXPECT_FALSE(searcher.SearchForward({1, 4}, {0, 0}, found));
}

// A file whose line end is LF keeps a lone CR as text in its row, and one whose line end is CR
// keeps a lone LF; either still bounds a whole word, as a line end does.
TEST(BMTextSearcher, ACrOrLfKeptAsTextBoundsAWholeWord) {
  for (const char16_t* text : {u"x\nfoo\rbar\rbaz qux\n", u"x\rfoo\nbar\nbaz qux\r"}) {
    // The text is loaded, not inserted, because loading is what makes the file's own line end the
    // only one that breaks rows.
    auto document = LoadDocument(text, 0, {});
    ASSERT_EQ(document->LineCount(), 3);
    // Row 1 holds three words of three units, two kept line-end characters, a blank and qux: 15
    // units. This confirms that they stayed in the row as text before the word rules are tried on
    // them.
    ASSERT_EQ(document->GetLineRecord(1)->Length, 15);
    // "ba" starts both bar and baz but a letter follows it, and "oo" ends foo but has the f before
    // it, so neither is a whole word.
    const struct {
      std::u16string pattern;
      TFound found;
    } rows[] = {
        {u"foo", TLinePosition{1, 0}}, {u"bar", TLinePosition{1, 4}}, {u"baz", TLinePosition{1, 8}},
        {u"ba", std::nullopt},         {u"oo", std::nullopt},
    };
    for (const auto& row : rows) {
      TBMTextSearcher searcher;
      searcher.SetDocument(document.get());
      searcher.SetWholeWord(true);
      searcher.SetPattern(row.pattern.data(), static_cast<int32_t>(row.pattern.size()));
      for (const bool forward : {true, false})
        EXPECT_EQ(Describe(Search(searcher, *document, forward)), Describe(row.found))
            << std::string(row.pattern.begin(), row.pattern.end()) << (forward ? " forward" : " backward");
    }
  }
}

TEST(BMTextSearcher, RefusesPositionsAndPatternsFromOutside) {
  auto document = MakeDocument(u"ab\ncd");
  TBMTextSearcher searcher;
  TLinePosition found;
  // The pattern may be set before there is a document; the search then finds nothing until one is
  // given.
  searcher.SetPattern(u"c", 1);
  EXPECT_FALSE(searcher.SearchForward({0, 0}, {1, 2}, found));  // no document yet
  searcher.SetDocument(document.get());
  // The text has rows 0 and 1 only, so row 2 is refused even as the end of a range.
  EXPECT_THROW(searcher.SearchForward({0, 0}, {2, 0}, found), EMOXDocumentError);
  // Row 0 is two units long. Offset 2 would be its end, and 3 is already outside.
  EXPECT_THROW(searcher.SearchBackward({0, 3}, {1, 2}, found), EMOXDocumentError);
  EXPECT_THROW(searcher.SetPattern(nullptr, 3), ETextSearcherError);
  // A negative length is taken as an empty pattern and replaces the earlier one, so the c in the
  // text is no longer found.
  searcher.SetPattern(u"c", -1);
  EXPECT_EQ(searcher.PatternLength(), 0);
  EXPECT_FALSE(searcher.SearchForward({0, 0}, {1, 2}, found));
}

}  // namespace
}  // namespace qm::test
