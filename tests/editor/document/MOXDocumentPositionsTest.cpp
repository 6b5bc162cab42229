// Positions of the document: checks, clamping, moves across every kind of line end, and text
// copied out of memory and out of the text file.
#include <gtest/gtest.h>

#include "editor/document/MOXDocument.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace qm::test {
namespace {

// Checks how the document validates, clamps and moves positions, and how it copies the text
// between two of them. Most tests share one fixture text whose five rows end in CR LF, LF, CR, LF
// and nothing, and run a table of cases over it. ExpectMoves serves the move tables, both for the
// fixture and for a document under the LF CR style. The last test uses small pages and a long text
// instead.
struct MoveRow {
  const char* name;
  TLinePosition from;
  int32_t delta;
  TLinePosition to;
  // Characters crossed, without a sign: a delta of -2 over a CR LF gives 2. It is smaller than the
  // delta when the move stops early.
  int32_t moved;
};

template <size_t N>
void ExpectMoves(TMOXDocument& document, const MoveRow (&rows)[N]) {
  for (const MoveRow& row : rows) {
    SCOPED_TRACE(row.name);
    TLinePosition to;
    EXPECT_EQ(document.MovePosition(row.from, row.delta, to), row.moved);
    EXPECT_EQ(to, row.to);
  }
}

// Line 0 "abcde" CR LF, line 1 "fghi" LF, line 2 "jk" CR, line 3 "l" LF, line 4 "mn".
class MOXDocumentPositions : public ::testing::Test {
protected:
  // The rows take 7, 5, 3, 2 and 2 characters with their line ends, 19 in all; the move and read
  // tables depend on these sizes.
  void SetUp() override { InsertString(document, {0, 0}, u"abcde\r\nfghi\njk\rl\nmn"); }
  TMOXDocument document;
};

TEST_F(MOXDocumentPositions, LoadsEveryKindOfLineEndIntoItsOwnRow) {
  // The number after each bar is the kind of the row's end: 4 for CR LF, 1 for LF, 2 for CR and 5
  // for the last row.
  EXPECT_EQ(DescribeRows(document), "abcde|4 fghi|1 jk|2 l|1 mn|5");
  ExpectConsistent(document);
}

TEST_F(MOXDocumentPositions, CheckLinePositionAcceptsTheLineLengthAndNamesEachFault) {
  struct Row {
    const char* name;
    TLinePosition pos;
    const char* plain;  // CheckLinePosition's message, "" when accepted
    const char* ex;     // CheckLinePositionEx's
  };
  const Row rows[] = {
      {"start", {0, 0}, "", ""},
      {"text end", {0, 5}, "", ""},
      {"inside CR LF", {0, 6}, "TMOXDocument.CheckLinePosition Index=0 Offset=6 Size=5", ""},
      {"after CR LF", {0, 7}, "TMOXDocument.CheckLinePosition Index=0 Offset=7 Size=5", ""},
      {"past CR LF", {0, 8}, "TMOXDocument.CheckLinePosition Index=0 Offset=8 Size=5",
       "TMOXDocument.CheckLinePositionEx Index=0 Offset=8 Size=7"},
      {"negative index", {-1, 0}, "TMOXDocument.CheckLinePosition Index=-1 Offset=0",
       "TMOXDocument.CheckLinePositionEx Index=-1 Offset=0"},
      {"index too large", {5, 0}, "TMOXDocument.CheckLinePosition Index=5 Offset=0 Count=5",
       "TMOXDocument.CheckLinePositionEx Index=5 Offset=0 Count=5"},
      {"negative offset", {1, -1}, "TMOXDocument.CheckLinePosition Index=1 Offset=-1 < 0",
       "TMOXDocument.CheckLinePositionEx Index=1 Offset=-1 < 0"},
      {"last line has no end", {4, 3}, "TMOXDocument.CheckLinePosition Index=4 Offset=3 Size=2",
       "TMOXDocument.CheckLinePositionEx Index=4 Offset=3 Size=2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Returns the error text, or an empty string when the check accepts the position, so one
    // comparison covers both outcomes.
    auto message = [&](auto check) -> std::string {
      try {
        check(row.pos);
      } catch (const EMOXDocumentError& error) {
        return error.Message();
      }
      return "";
    };
    EXPECT_EQ(message([&](TLinePosition p) { document.CheckLinePosition(p); }), row.plain);
    EXPECT_EQ(message([&](TLinePosition p) { document.CheckLinePositionEx(p); }), row.ex);
  }
}

TEST_F(MOXDocumentPositions, ClampPositionBringsEveryPositionIntoTheDocument) {
  struct Row {
    const char* name;
    TLinePosition in, out;
  };
  const Row rows[] = {
      {"before the start", {-3, 9}, {0, 0}},         {"past the last line", {9, 0}, {4, 2}},
      {"negative offset", {2, -4}, {2, 0}},          {"offset in the line end", {0, 6}, {0, 5}},
      {"already inside", {1, 2}, {1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TLinePosition pos = row.in;
    document.ClampPosition(pos);
    EXPECT_EQ(pos, row.out);
  }
}

TEST_F(MOXDocumentPositions, MovePositionCrossesLineEndsWholeOrNotAtAll) {
  const MoveRow rows[] = {
      {"within a line", {0, 1}, 3, {0, 4}, 3},
      {"+1 at a CR LF stays", {0, 5}, 1, {0, 5}, 0},
      {"+2 crosses CR LF", {0, 5}, 2, {1, 0}, 2},
      {"+3 crosses CR LF and one more", {0, 5}, 3, {1, 1}, 3},
      {"-1 at the line after CR LF stays", {1, 0}, -1, {1, 0}, 0},
      {"-2 reaches the CR LF line's end", {1, 0}, -2, {0, 5}, 2},
      {"LF costs one", {1, 4}, 1, {2, 0}, 1},
      {"CR costs one", {2, 2}, 1, {3, 0}, 1},
      {"whole document forward", {0, 0}, 19, {4, 2}, 19},
      {"past the end stops at the last line's end", {3, 0}, 100, {4, 2}, 4},
      {"past the start stops at the start", {1, 2}, -100, {0, 0}, 9},
      {"inside CR LF, the excess counts toward the move", {0, 6}, 1, {1, 0}, 1},
      {"clamped from past the last line", {9, 9}, -1, {4, 1}, 1},
  };
  ExpectMoves(document, rows);
}

TEST_F(MOXDocumentPositions, GetTextCountsAndCopiesTheRangeWithItsLineEnds) {
  struct Row {
    const char* name;
    TLinePosition start, end;
    std::u16string text;
  };
  const Row rows[] = {
      {"within a line", {0, 1}, {0, 4}, u"bcd"},
      {"across CR LF and LF", {0, 3}, {2, 1}, u"de\r\nfghi\nj"},
      {"reversed", {2, 1}, {0, 3}, u"de\r\nfghi\nj"},
      {"to the end", {3, 0}, {4, 2}, u"l\nmn"},
      {"empty", {2, 1}, {2, 1}, u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without a buffer GetText only counts, and the count includes line ends: "de", CR LF, "fghi",
    // LF and "j" make 10. Reversed positions give the same range.
    EXPECT_EQ(document.GetText(row.start, row.end), static_cast<int64_t>(row.text.size()));
    char16_t buffer[64] = {};
    const int64_t copied = document.GetText(row.start, row.end, buffer, 64);
    EXPECT_EQ(std::u16string(buffer, static_cast<size_t>(copied)), row.text);
  }
}

TEST_F(MOXDocumentPositions, GetTextNeverWritesPastMaxLen) {
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(document.GetText({0, 0}, {4, 2}, buffer, 4), 4);
  // Four characters are copied and the fifth keeps its filler, so no terminator is written either.
  EXPECT_EQ(std::u16string(buffer, 5), u"abcd#");
  // Offset 6 lies between CR and LF; GetText refuses it, though ReadText accepts it.
  EXPECT_THROW(document.GetText({0, 0}, {0, 6}, buffer, 8), EMOXDocumentError);
}

TEST_F(MOXDocumentPositions, ReadTextMayStartAndEndInsideATwoCharacterLineEnd) {
  std::u16string text;
  auto append = [](void* data, const void* buffer, int32_t count) -> int32_t {
    // The callback receives bytes, two for each character, while ReadText returns characters: 1 +
    // 5 + 3 + 2 = 11 here.
    static_cast<std::u16string*>(data)->append(static_cast<const char16_t*>(buffer), static_cast<size_t>(count) / 2);
    return count;
  };
  EXPECT_EQ(document.ReadText({0, 6}, {3, 2}, append, &text), 11);
  EXPECT_EQ(text, u"\nfghi\njk\rl\n");
}

TEST(MOXDocumentLineEndStyles, LFCRIsOneLineEndOfTwoCharactersUnderItsStyle) {
  TMOXDocument document;
  // The style has to be set before the insertion, because the rows are broken as the text goes in.
  document.Processor().SetReturnStyle(TReturnStyle::rsLFCR);
  InsertString(document, {0, 0}, u"l\n\rmn");
  ASSERT_EQ(DescribeRows(document), "l|3 mn|5");
  const MoveRow rows[] = {
      {"+1 at a LF CR stays", {0, 1}, 1, {0, 1}, 0},
      {"+2 crosses it", {0, 1}, 2, {1, 0}, 2},
      {"back over it", {1, 0}, -3, {0, 0}, 3},
  };
  ExpectMoves(document, rows);
}

// Small pages push rows out to the block and text files, so text is read back from file runs.
TEST(MOXDocumentPaging, TextReadBackFromTheFilesEqualsWhatWasInserted) {
  TMOXDocument document(TDocumentListSizes{3, 4, 256, 8});
  std::u16string text;
  // Every third line ends in CR LF and the others in LF, with 0 to 16 fillers each, so row sizes
  // keep changing across the pages.
  for (int i = 0; i < 300; ++i) text += u"line " + std::u16string(static_cast<size_t>(i % 17), u'x') + (i % 3 ? u"\n" : u"\r\n");
  InsertString(document, {0, 0}, text);
  EXPECT_EQ(DocumentText(document), text);
  // The text ends with a line end, so an empty row follows the last one; it is not counted as a
  // logical line.
  EXPECT_EQ(document.LogicalLineCount(), 300);
  ExpectConsistent(document);
  TLinePosition pos;
  EXPECT_EQ(document.MovePosition({0, 0}, static_cast<int32_t>(text.size()), pos), static_cast<int32_t>(text.size()));
  EXPECT_EQ(pos, document.EndPosition());
}

}  // namespace
}  // namespace qm::test
