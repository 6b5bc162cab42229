// Tests of the row layout: positions with tabs, full-width characters and surrogate pairs, the
// conversions between pixels, offsets and box columns, and rows laid out from the document.
#include "editor/control/LineAnalyzer.h"
#include "editor/control/MOXLineAnalyzer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Exception.h"
#include "tests/editor/control/LayoutTestDocument.h"

namespace qm {
namespace {

using test::TestWidths;

constexpr int32_t kLineCell = TestWidths::kCell;
// The mark width differs from the cell width, so an expected position tells whether a mark or a
// plain cell was added: 32 + 6 against 32 + 8.
constexpr int32_t kReturn = 6;
constexpr int32_t kTab = 32;
// U+1F600 as UTF-16.
#define PAIR u"\xD83D\xDE00"

// Joins the numbers with single spaces, so a whole row is compared as one readable string; an
// empty span gives an empty string.
std::string Join(std::span<const int32_t> values) {
  std::string text;
  for (const int32_t value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
  return text;
}

class LineAnalyzerTest : public ::testing::Test {
protected:
  // These metrics supply the width source that Lay relies on, since it passes nullptr to Analyze.
  LineAnalyzerTest() { analyzer.SetMetrics(&widths, kLineCell, kReturn, kTab); }

  void Lay(const std::u16string& row, TLineEndKind endKind = kEndLF) {
    // Copied into the fixture first, because Analyze gets a bare pointer and callers often pass a
    // temporary string.
    text = row;
    analyzer.Analyze(nullptr, text.data(), endKind, static_cast<int32_t>(text.size()));
  }

  TestWidths widths;
  TLineAnalyzer analyzer;
  std::u16string text;
};

TEST_F(LineAnalyzerTest, PositionsExpandTabsAndWidenFullWidthCharacters) {
  struct Row {
    const char* name;
    std::u16string text;
    TLineEndKind endKind;
    const char* positions;
    const char* widths;
  };
  // Positions holds the left edge of each unit, then the end of the text, then one more value if a
  // real line end adds its mark. Widths has one value per unit. In "i\t\t" the first tab starts at
  // 7 and fills up to the stop at 32, so it is 25 wide, and the next is a full 32. In a surrogate
  // pair the high half takes all 16 pixels and the low half 0, so the offset inside the pair has
  // the same x as its end.
  const Row rows[] = {
      {"a tab on a stop is a full stop", u"\tb", kEndContinued, "0 32 40", "32 8"},
      {"a tab runs to the next stop", u"i\t\t", kEndContinued, "0 7 32 64", "7 25 32"},
      {"full-width characters are twice as wide", u"a\u6F22b", kEndContinued, "0 8 24 32", "8 16 8"},
      {"a tab after a full-width character", u"\u6F22\u5B57a\t", kEndContinued, "0 16 32 40 64", "16 16 8 24"},
      {"a real line end adds its mark", u"ab", kEndCRLF, "0 8 16 22", "8 8"},
      {"a wrapped row has no mark", u"ab", kEndContinued, "0 8 16", "8 8"},
      {"the last row has no mark", u"ab", kEndOfDocument, "0 8 16", "8 8"},
      {"a surrogate pair is measured on its high half", u"a" PAIR u"b", kEndContinued, "0 8 24 24 32", "8 16 0 8"},
      {"lone surrogate halves are characters", u"\xDE00\xD83D", kEndContinued, "0 8 16", "8 8"},
      {"an empty row with a line end", u"", kEndLF, "0 6", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Lay(row.text, row.endKind);
    EXPECT_EQ(Join(analyzer.Positions()), row.positions);
    EXPECT_EQ(Join(analyzer.Widths()), row.widths);
  }
}

TEST_F(LineAnalyzerTest, TabStopsNarrowerThanOneCellCountAsOneCell) {
  struct Row {
    const char* name;
    int32_t cellWidth, tabWidth;
    const char* positions;
  };
  // The distance between stops is the tab width, but at least one cell and at least 1 pixel. After
  // 'i' ends at 7, stops of 8 give 8 and 16; with neither cell nor tab width, stops of 1 give 8
  // and 9. A distance of 0 would leave no next stop to compute.
  const Row rows[] = {
      {"tab width 0", kLineCell, 0, "0 7 8 16"},
      {"negative tab width", kLineCell, -32, "0 7 8 16"},
      {"tab narrower than a cell", kLineCell, 3, "0 7 8 16"},
      {"no cell and no tab width", 0, 0, "0 7 8 9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    analyzer.SetMetrics(&widths, row.cellWidth, kReturn, row.tabWidth);
    Lay(u"i\t\t", kEndContinued);
    EXPECT_EQ(Join(analyzer.Positions()), row.positions);
  }
}

TEST_F(LineAnalyzerTest, RowsLongerThanTheMaximumSizeGrowTheArrays) {
  analyzer.SetMaxSize(4);
  // Two places more than the maximum size: one for the end of the text and one for the end of the
  // line-end mark.
  EXPECT_EQ(analyzer.Capacity(), 6);
  Lay(std::u16string(300, u'\t'));
  ASSERT_GE(analyzer.Capacity(), 302);
  // Each tab starts on a stop and is therefore a full 32 wide, so the text ends at 9600 and the
  // mark at 9606.
  EXPECT_EQ(analyzer.TextEnd(), 300 * kTab);
  EXPECT_EQ(analyzer.Positions().back(), 300 * kTab + kReturn);

  // A smaller maximum keeps the row laid out.
  analyzer.SetMaxSize(2);
  // Capacity does not shrink below what the current row needs, so positions already computed can
  // still be read.
  EXPECT_EQ(analyzer.Capacity(), 302);
  EXPECT_EQ(analyzer.XOfOffset(150), 150 * kTab);
}

TEST_F(LineAnalyzerTest, MeasuresWithTheGivenSourceElseTheMetricsOne) {
  class Wide : public TCharWidthSource {
  public:
    int32_t GetCharWidth(char16_t) override { return 20; }
  } wide;
  text = u"ab";
  // The source passed in takes precedence over the one from SetMetrics: two units of 20 make 40,
  // where the metrics' source would give 16.
  analyzer.Analyze(&wide, text.data(), kEndContinued, 2);
  EXPECT_EQ(analyzer.TextEnd(), 40);

  TLineAnalyzer bare;
  // With no source from either place the call throws, and it must leave an empty row behind so
  // that later queries do not read a half-built one.
  EXPECT_THROW(bare.Analyze(nullptr, text.data(), kEndContinued, 2), Exception);
  EXPECT_EQ(bare.Length(), 0);
  EXPECT_EQ(bare.TextEnd(), 0);
}

// Row "ab漢😀" with LF: a 0-8, b 8-16, 漢 16-32, the pair 32-48 (offsets 3 and 4), mark to 54.
TEST_F(LineAnalyzerTest, PixelsConvertToOffsetsNeverInsideASurrogatePair) {
  struct Row {
    int32_t x;
    int32_t index, offset, clamped, nearest;
  };
  // IndexAtX gives -1 left of the row and -2 from the end of the text on, while OffsetAtX goes on
  // counting in whole cells: x 64 is 5 + (64 - 48) / 8 = 7. NearestOffset changes only past the
  // middle of a character, so 4 still gives 0 and 5 gives 1. Within the pair the middle is 40, and
  // 41 jumps from 3 to 5 because offset 4 lies between the halves. Beyond the text the middle is
  // that of a cell, not of the mark: 52 gives 5 and 53 gives 6.
  const Row rows[] = {
      {-1, -1, -1, 0, 0},  {0, 0, 0, 0, 0},    {4, 0, 0, 0, 0},     {5, 0, 0, 0, 1},
      {24, 2, 2, 2, 2},    {25, 2, 2, 2, 3},   {40, 3, 3, 3, 3},    {41, 3, 3, 3, 5},
      {47, 3, 3, 3, 5},    {48, -2, 5, 5, 5},  {52, -2, 5, 5, 5},   {53, -2, 5, 5, 6},
      {64, -2, 7, 7, 7},
  };
  Lay(u"ab\u6F22" PAIR);
  for (const Row& row : rows) {
    SCOPED_TRACE("x " + std::to_string(row.x));
    EXPECT_EQ(analyzer.IndexAtX(row.x), row.index);
    EXPECT_EQ(analyzer.OffsetAtX(row.x), row.offset);
    EXPECT_EQ(analyzer.OffsetAtXClamped(row.x), row.clamped);
    EXPECT_EQ(analyzer.NearestOffset(row.x), row.nearest);
  }
}

TEST_F(LineAnalyzerTest, BeyondTheTextWithoutACellWidthEverythingIsTheEnd) {
  // A cell width of 0 must not be used as a divisor, so each x past the text maps to its end, and
  // offsets past the mark add nothing: offset 5 stays at 16 + 6.
  analyzer.SetMetrics(&widths, 0, kReturn, kTab);
  Lay(u"ab");
  EXPECT_EQ(analyzer.OffsetAtX(100), 2);
  EXPECT_EQ(analyzer.NearestOffset(100), 2);
  EXPECT_EQ(analyzer.XOfOffset(5), 16 + kReturn);
}

TEST_F(LineAnalyzerTest, OffsetsConvertToPixelsWithTheLineEndMarkAsFirstCellBeyond) {
  struct Row {
    const char* name;
    TLineEndKind endKind;
    int32_t column, x;
  };
  // The text ends at offset 3, x 32. After a real line end, the first offset beyond spans the
  // 6-pixel mark and later ones a cell each, giving 38 and 46. A wrapped row has no mark, so each
  // offset beyond it is a cell: 40 and 48.
  const Row rows[] = {
      {"start", kEndLF, 0, 0},
      {"negative column", kEndLF, -3, 0},
      {"inside", kEndLF, 2, 16},
      {"end", kEndLF, 3, 32},
      {"mark after a line end", kEndCRLF, 4, 32 + kReturn},
      {"cell after the mark", kEndCRLF, 5, 32 + kReturn + kLineCell},
      {"cell after a wrapped row", kEndContinued, 4, 32 + kLineCell},
      {"two cells after a wrapped row", kEndContinued, 5, 32 + 2 * kLineCell},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Lay(u"ab\u6F22", row.endKind);
    EXPECT_EQ(analyzer.XOfOffset(row.column), row.x);
  }
}

// Row "a漢b漢": a 0-8, 漢 8-24, b 24-32, 漢 32-48; row "a😀b": a 0-8, the pair 8-24, b 24-32.
TEST_F(LineAnalyzerTest, BoxEdgesLeaveOutCharactersCrossingTheLeftAndTakeInThoseCrossingTheRight) {
  struct Row {
    const char* name;
    std::u16string text;
    TLineEndKind endKind;
    int32_t x1, x2;
    const char* between;
    const char* box;
  };
  const std::u16string wide = u"a\u6F22b\u6F22";
  // Results read "first..last" with last exclusive. A character belongs to the range if its left
  // edge is at or after x1 and before x2: from 0 to 16 the full-width character at 8 is in, from
  // 16 to 32 it is out. With both edges inside one character, CharsBetweenX finds nothing, but
  // BoxRangeAtX returns the empty range 2..2, which still names a column. BoxRangeAtX also counts
  // a real line end as one more character, hence 2..5 for a row of four units.
  const Row rows[] = {
      {"edges on boundaries", wide, kEndLF, 8, 24, "1..2", "1..2"},
      {"full-width across the left edge is out", wide, kEndLF, 16, 32, "2..3", "2..3"},
      {"full-width across the right edge is in", wide, kEndLF, 0, 16, "0..2", "0..2"},
      {"both edges inside one character", wide, kEndLF, 12, 16, "none", "2..2"},
      {"right edge beyond the text", wide, kEndLF, 24, 100, "2..4", "2..5"},
      {"right edge beyond a wrapped row", wide, kEndContinued, 24, 100, "2..4", "2..4"},
      {"right edge beyond the last row", wide, kEndOfDocument, 24, 100, "2..4", "2..4"},
      {"left edge at the end of a line", wide, kEndCRLF, 48, 60, "none", "4..5"},
      {"left edge at the end of a wrapped row", wide, kEndContinued, 48, 60, "none", "none"},
      {"left edge beyond the end", wide, kEndLF, 50, 60, "none", "none"},
      {"pair across the left edge is out whole", u"a" PAIR u"b", kEndLF, 16, 32, "3..4", "3..4"},
      {"pair across the right edge is in whole", u"a" PAIR u"b", kEndLF, 0, 16, "0..3", "0..3"},
      {"empty line with its end", u"", kEndLF, 0, 8, "none", "0..1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Lay(row.text, row.endKind);
    int32_t first = -9, last = -9;
    // Captures first and last by reference, so it prints what the call in its argument has just
    // written. Both analyzer calls take last before first.
    const auto show = [&](bool found) { return found ? std::to_string(first) + ".." + std::to_string(last) : "none"; };
    EXPECT_EQ(show(analyzer.CharsBetweenX(row.x1, row.x2, last, first)), row.between);
    // Reset so that values from CharsBetweenX cannot pass for results of BoxRangeAtX.
    first = last = -9;
    EXPECT_EQ(show(analyzer.BoxRangeAtX(row.x1, row.x2, last, first)), row.box);
  }
}

TEST_F(LineAnalyzerTest, ExtremeCoordinatesDoNotOverflow) {
  Lay(u"ab");
  int32_t first = 0, last = 0;
  // The text ends at x 16 with offset 2, and the rest is divided into cells. The reverse
  // conversion would exceed 32 bits, so the next line expects it to stop at INT32_MAX.
  EXPECT_EQ(analyzer.OffsetAtX(INT32_MAX), 2 + (INT32_MAX - 16) / kLineCell);
  EXPECT_EQ(analyzer.XOfOffset(INT32_MAX), INT32_MAX);
  // The distance between these edges does not fit in 32 bits, so the edges have to be compared
  // with positions and not subtracted from each other.
  EXPECT_TRUE(analyzer.CharsBetweenX(INT32_MIN, INT32_MAX, last, first));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2);
}

class MOXLineAnalyzerTest : public ::testing::Test {
protected:
  MOXLineAnalyzerTest() {
    analyzer.SetMetrics(&widths, kLineCell, kReturn, kTab);
    analyzer.SetDocument(&document);
  }

  std::u16string LaidOutText() const { return {analyzer.Text(), static_cast<size_t>(analyzer.Length())}; }

  TestWidths widths;
  // One line per block and a small text arena, so that reading rows pages others out.
  TMOXDocument document{TDocumentListSizes{3, 1, 256, 8}};
  TMOXLineAnalyzer analyzer;
};

TEST_F(MOXLineAnalyzerTest, LaysOutTheDocumentsRowsWithTabsAndFullWidthCharacters) {
  test::SetDocumentText(document, u"a\tb\r\n\u6F22\t\u5B57\nlast");
  struct Row {
    int32_t row;
    const char* positions;
  };
  // In row 0 the tab runs from 8 to the stop at 32, b ends at 40 and the mark at 46. Row 1 has its
  // tab from 16 to 32 after a full-width character. Row 2 is the last, so nothing follows its end
  // at 32.
  const Row rows[] = {{0, "0 8 32 40 46"}, {1, "0 16 32 48 54"}, {2, "0 8 16 24 32"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.row);
    ASSERT_TRUE(analyzer.LocateRow(row.row));
    EXPECT_EQ(analyzer.CachedRow(), row.row);
    EXPECT_EQ(Join(analyzer.Positions()), row.positions);
  }
}

TEST_F(MOXLineAnalyzerTest, WrappedRowsCountACellBeyondTheirEndAndTheLastRowItsMark) {
  // Set before the text, because the layout takes effect with the next edit. Four cells split the
  // first line into "abcd" and "efg", which with "x" makes three rows.
  test::WrapAtColumns(document, widths, 4);
  test::SetDocumentText(document, u"abcdefg\nx");
  ASSERT_EQ(document.LineCount(), 3);
  ASSERT_TRUE(analyzer.LocateRow(0));
  EXPECT_EQ(analyzer.EndKind(), kEndContinued);
  EXPECT_EQ(analyzer.XOfOffset(5), 32 + kLineCell);
  ASSERT_TRUE(analyzer.LocateRow(1));
  EXPECT_EQ(analyzer.EndKind(), kEndLF);
  EXPECT_EQ(analyzer.XOfOffset(4), 24 + kReturn);
}

TEST_F(MOXLineAnalyzerTest, KeepsTheRowUntilAnotherExistingRowIsAsked) {
  test::SetDocumentText(document, u"first\nsecond");
  ASSERT_TRUE(analyzer.LocateRow(1));
  // A row that does not exist is refused without touching the one already laid out, so a failed
  // call costs the caller nothing.
  EXPECT_FALSE(analyzer.LocateRow(2));
  EXPECT_FALSE(analyzer.LocateRow(-1));
  EXPECT_EQ(analyzer.CachedRow(), 1);
  EXPECT_EQ(LaidOutText(), u"second");

  // Only a forgotten row is laid out again, with the metrics of the time.
  analyzer.SetMetrics(&widths, kLineCell, kReturn, kTab);
  test::SetDocumentText(document, u"x\ny");
  // The row number alone decides whether a row is laid out again. Neither the new metrics nor the
  // edit drops the kept row, so the text is still "second".
  EXPECT_TRUE(analyzer.LocateRow(1));
  EXPECT_EQ(LaidOutText(), u"second");
  // Setting the document forgets the kept row even when it is the same document, so this is the
  // call to make after an edit.
  analyzer.SetDocument(&document);
  EXPECT_EQ(analyzer.CachedRow(), -1);
  EXPECT_TRUE(analyzer.LocateRow(1));
  EXPECT_EQ(LaidOutText(), u"y");
}

TEST_F(MOXLineAnalyzerTest, TheLaidOutTextSurvivesTheDocumentPagingItsRowOut) {
  std::u16string text;
  for (int line = 0; line < 40; ++line) text += std::u16string(60, static_cast<char16_t>(u'A' + line % 26)) + u"\n";
  test::SetDocumentText(document, text);
  ASSERT_TRUE(analyzer.LocateRow(3));
  // Reading each row in turn forces the small arena to give up the text of row 3. The analyzer
  // must therefore hold its own copy and not a pointer into the document.
  for (int32_t row = 0; row < document.LineCount(); ++row) ASSERT_NE(document.GetLine(row), nullptr);
  EXPECT_EQ(LaidOutText(), std::u16string(60, u'D'));
}

TEST_F(MOXLineAnalyzerTest, LocatesARecordInHandMakingItsTextResident) {
  std::u16string text;
  for (int line = 0; line < 40; ++line) text += std::u16string(60, static_cast<char16_t>(u'a' + line % 26)) + u"\r\n";
  test::SetDocumentText(document, text);
  TLineRecord* record = document.GetLineRecord(5);
  ASSERT_NE(record, nullptr);
  // The caller already has the record, so no lookup by row is needed, but the record's text may be
  // paged out and has to be brought in before it is measured.
  ASSERT_TRUE(analyzer.LocateRecord(5, *record));
  EXPECT_EQ(analyzer.CachedRow(), 5);
  EXPECT_EQ(LaidOutText(), std::u16string(60, u'f'));
  // The two units of CRLF count as a single mark: 60 * 8 + 6 = 486.
  EXPECT_EQ(analyzer.Positions().back(), 60 * kLineCell + kReturn);
}

}  // namespace
}  // namespace qm
