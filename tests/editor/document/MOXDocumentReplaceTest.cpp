// The replace primitive: rows and line ends after edits, the in-memory and streaming paths,
// notifications, new ends, failures and re-wrapping.
#include <gtest/gtest.h>

#include "editor/document/MOXDocument.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace qm::test {
namespace {

// Checks what a replace leaves behind: the rows, the returned end, the text and the order of
// events told to the owner. Most tests insert a starting text first and only then attach the
// recorder, so that its joined string holds just the events of the edit under test. N1 opens a
// change and N2 closes it, also when the edit fails; N3 reports the rows between them, and IO
// events appear when the text is streamed. The rebuild tests apply a new layout to existing text
// by calling Rebuild.
class OneCellWidths : public TCharWidthSource {
public:
  // One unit per character makes the wrap width a plain count of characters.
  int32_t GetCharWidth(char16_t) override { return 1; }
};

// This only changes the processor's settings; rows already in the document take the new width when
// Rebuild is called. The layout points to the width source, so callers declare it before the
// document.
void WrapAt(TMOXDocument& document, TCharWidthSource& widths, int32_t columns) {
  TParseLayout layout;
  layout.Widths = &widths;
  layout.WrapWidth = columns;
  layout.CellWidth = 1;
  layout.TabWidth = 4;
  document.Processor().SetReturnWrap(true);
  document.Processor().SetLayout(layout);
}

TEST(MOXDocumentReplace, EditsGiveTheRowsAndLineEndsOfTheNewText) {
  struct Row {
    const char* name;
    std::u16string initial;
    TLinePosition start, end;
    std::u16string text;
    const char* rows;
    TLinePosition newEnd;
  };
  // Equal positions insert and an empty text deletes. Deleting from {0, 1} to {2, 1} keeps "a" and
  // "f" and joins them into one row. A LF inserted at the start of the row after a CR becomes an
  // empty row of its own, so the new end is {2, 0}.
  const Row rows[] = {
      {"insert into a line", u"abc", {0, 1}, {0, 1}, u"XY", "aXYbc|5", {0, 3}},
      {"insert a line end", u"abc", {0, 1}, {0, 1}, u"\n", "a|1 bc|5", {1, 0}},
      {"join CR and LF typed after it", u"ab", {0, 1}, {0, 1}, u"\r\n", "a|4 b|5", {1, 0}},
      {"delete across lines", u"ab\ncd\r\nef", {0, 1}, {2, 1}, u"", "af|5", {0, 1}},
      {"replace a line end", u"ab\ncd", {0, 2}, {1, 0}, u"-", "ab-cd|5", {0, 3}},
      {"a CR before the range is not joined to a LF", u"ab\rcd", {1, 0}, {1, 0}, u"\n", "ab|2 |1 cd|5", {2, 0}},
      {"insert in front of a CR LF", u"ab\r\ncd", {0, 2}, {0, 2}, u"xy", "abxy|4 cd|5", {0, 4}},
      {"a CR typed at the end ends the line", u"ab", {0, 2}, {0, 2}, u"\r", "ab|2 |5", {1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TMOXDocument document;
    InsertString(document, {0, 0}, row.initial);
    EXPECT_EQ(ReplaceString(document, row.start, row.end, row.text), row.newEnd);
    EXPECT_EQ(DescribeRows(document), row.rows);
    ExpectConsistent(document);
  }
}

TEST(MOXDocumentReplace, NewEndFollowsTextThatWrapsIntoFurtherRows) {
  OneCellWidths widths;
  TMOXDocument document;
  WrapAt(document, widths, 4);
  InsertString(document, {0, 0}, u"ab\r\ncd");
  const TLinePosition newEnd = InsertString(document, {0, 2}, u"123456");
  EXPECT_EQ(DescribeRows(document), "ab12|0 3456|4 cd|5");
  // "ab123456" breaks after four columns, so the last inserted character ends at offset 4 of the
  // second row, not at offset 8 of the first.
  EXPECT_EQ(newEnd, (TLinePosition{1, 4}));
  ExpectConsistent(document);
}

TEST(MOXDocumentReplace, DeletingEverythingLeavesOneEmptyRowAndTellsTheOwnerInOrder) {
  TMOXDocument document;
  InsertString(document, {0, 0}, u"ab\ncd\nef");
  TNotifyRecorder recorder(document);
  ReplaceString(document, {0, 0}, document.EndPosition(), u"");
  // N3 holds the first row, the row counts before and after, then the line counts before and
  // after: three rows become one.
  EXPECT_EQ(recorder.Joined(), "N1(0) N3{0,3,1,3,1} N2");
  EXPECT_EQ(DescribeRows(document), "|5");
  EXPECT_EQ(document.LogicalLineCount(), 0);
  EXPECT_EQ(document.CharCount(), 0);
}

TEST(MOXDocumentReplace, StreamsFromJustAboveTheInMemoryLimitWithIOEventsInsideTheChange) {
  struct Row {
    const char* name;
    int64_t total;  // kept plus new characters
    const char* events;
  };
  // 65536 characters fill 16 rows of 4096, and one more needs a 17th. The same extra character
  // switches to streaming and brings the two IO events.
  const Row rows[] = {
      {"exactly the limit runs in memory", 65536, "N1(0) N3{0,1,16,1,1} N2"},
      {"one more streams", 65537, "N1(0) IO5 IO6 N3{0,1,17,1,1} N2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TMOXDocument document;
    InsertString(document, {0, 0}, u"ab");
    TNotifyRecorder recorder(document);
    // The "ab" already there counts toward the total, so the new text is two characters shorter.
    const std::u16string text(static_cast<size_t>(row.total - 2), u'x');
    InsertString(document, {0, 1}, text);
    EXPECT_EQ(recorder.Joined(), row.events);
    EXPECT_EQ(DocumentText(document), u"a" + text + u"b");
    ExpectConsistent(document);
  }
}

TEST(MOXDocumentReplace, ACRLFSplitBetweenTwoStreamingPiecesIsStillOneLineEnd) {
  // Each index is the last of a 4096-character piece, 4095 of the first and 12287 of the third, so
  // the LF opens the next piece.
  for (const size_t crAt : {size_t{4095}, size_t{4096 * 3 - 1}}) {
    SCOPED_TRACE(crAt);
    std::u16string text(70000, u'a');
    text[crAt] = u'\r';
    text[crAt + 1] = u'\n';
    TMOXDocument document;
    TParseLayout layout;
    // With the longest allowed rows, row 0 reaches the CR LF without wrapping first; otherwise its
    // end kind would be that of a wrap.
    layout.MaxChars = TDocumentList::kMaxLineLength;
    document.Processor().SetLayout(layout);
    InsertString(document, {0, 0}, text);
    EXPECT_EQ(document.LogicalLineCount(), 1);
    EXPECT_EQ(document.GetLineRecord(0)->EndKind, kEndCRLF);
    EXPECT_EQ(DocumentText(document), text);
    ExpectConsistent(document);
  }
}

TEST(MOXDocumentReplace, AStreamingReplaceOfManyRowsReportsItsFilling) {
  std::u16string text;
  for (int i = 0; i < 40000; ++i) text += u"r\n";
  TMOXDocument document;
  TNotifyRecorder recorder(document);
  std::vector<uint32_t> progress;
  auto record = [](void* data, uint32_t position, uint32_t max) {
    // Stores 1 when the position has reached the maximum and 0 before that, so the last entry
    // shows whether the progress ran to its end.
    static_cast<std::vector<uint32_t>*>(data)->push_back(position == max ? 1 : 0);
  };
  document.OnProcess = TProcessEvent(&progress, record);
  InsertString(document, {0, 0}, text);
  // 40000 line ends give 40001 rows, counting the empty one after the last.
  EXPECT_EQ(recorder.Joined(), "N1(0) IO5 IO7 IO8 IO6 N3{0,1,40001,1,40001} N2");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1u);
  EXPECT_EQ(DocumentText(document), text);
  ExpectConsistent(document);
}

TEST(MOXDocumentReplace, AReaderThatEndsEarlyChangesNothingAndStillEndsTheChange) {
  for (const size_t size : {size_t{100}, size_t{100000}}) {
    SCOPED_TRACE(size);
    TMOXDocument document;
    InsertString(document, {0, 0}, u"keep\nme");
    TNotifyRecorder recorder(document);
    struct Short {
      static int32_t Read(void*, void* buffer, int32_t count) {
        // The counter runs on through both sizes; each even call returns 0, and the others deliver
        // at most 16 bytes, so neither size is ever filled.
        static int32_t calls = 0;
        if (++calls % 2 == 0) return 0;
        std::fill_n(static_cast<char*>(buffer), count, 'z');
        return std::min(count, 16);
      }
    };
    TLinePosition newEnd;
    EXPECT_THROW(document.ReplaceText({0, 1}, {1, 1}, newEnd, static_cast<int64_t>(size), &Short::Read, nullptr),
                 EReadError);
    // There is no N3, since no row changed. The larger size had already started streaming, so its
    // IO events are closed before N2.
    EXPECT_EQ(recorder.Joined(), size > 65536 ? "N1(0) IO5 IO6 N2" : "N1(0) N2");
    EXPECT_EQ(DocumentText(document), u"keep\nme");
    ExpectConsistent(document);
  }
}

TEST(MOXDocumentReplace, RejectsPositionsOutsideTheDocumentBeforeTellingTheOwner) {
  TMOXDocument document;
  InsertString(document, {0, 0}, u"ab");
  TNotifyRecorder recorder(document);
  EXPECT_THROW(InsertString(document, {0, 3}, u"x"), EMOXDocumentError);
  EXPECT_THROW(InsertString(document, {1, 0}, u"x"), EMOXDocumentError);
  // The positions are checked before N1 is sent, so a refused edit leaves no open change with the
  // owner.
  EXPECT_TRUE(recorder.Events.empty());
}

TEST(MOXDocumentReplace, ClearTellsTheOwnerAndLeavesOneEmptyRow) {
  TMOXDocument document;
  InsertString(document, {0, 0}, u"a\nb\nc");
  TNotifyRecorder recorder(document);
  document.Clear();
  // Clear sends N0 first and counts lines as 2 and 0, where deleting all of three rows by a
  // replace gives 3 and 1.
  EXPECT_EQ(recorder.Joined(), "N0 N1(0) N3{0,3,1,2,0} N2");
  EXPECT_EQ(DescribeRows(document), "|5");
  ExpectConsistent(document);
}

TEST(MOXDocumentRebuild, ReWrappingKeepsTheTextAndMovesMarksLineByLineWithoutClearing) {
  OneCellWidths widths;
  TMOXDocument document;
  InsertString(document, {0, 0}, u"abcdefgh\nij\nklmnop");
  WrapAt(document, widths, 3);
  document.Rebuild();
  EXPECT_EQ(DescribeRows(document), "abc|0 def|0 gh|1 ij|1 klm|0 nop|5");
  TNotifyRecorder recorder(document);
  WrapAt(document, widths, 4);
  document.Rebuild();
  EXPECT_EQ(DescribeRows(document), "abcd|0 efgh|1 ij|1 klmn|0 op|5");
  // Line 0 went from three rows to two, the others kept their count; no clear (N0).
  EXPECT_EQ(recorder.Joined(), "N1(0) N3{0,3,2,1,1} N3{0,5,5,3,3} N2");
  EXPECT_EQ(DocumentText(document), u"abcdefgh\nij\nklmnop");
  ExpectConsistent(document);
}

TEST(MOXDocumentRebuild, AFailedRebuildLeavesTheTextAsItWas) {
  TMOXDocument document;
  InsertString(document, {0, 0}, u"one\n" + std::u16string(70000, u'w'));
  const std::u16string text = DocumentText(document);
  const int32_t rows = document.LineCount();
  // Rows longer than a record can hold make the re-insert fail.
  TParseLayout layout;
  // The 70000-character line would have to become a single row, which fails; the old rows must
  // still be there afterwards, without an N3.
  layout.MaxChars = 100000;
  document.Processor().SetLayout(layout);
  TNotifyRecorder recorder(document);
  EXPECT_THROW(document.Rebuild(), EMOXDocumentError);
  EXPECT_EQ(recorder.Joined(), "N1(0) IO5 IO6 N2");
  EXPECT_EQ(DocumentText(document), text);
  EXPECT_EQ(document.LineCount(), rows);
  ExpectConsistent(document);
}

}  // namespace
}  // namespace qm::test
