// The parser-package drive: rows tokenized from their stored words after loads and edits give
// the runs of one pass over the whole text, and a row is never parsed past the runs' capacity.
#include <gtest/gtest.h>

#include <random>

#include "editor/document/MOXDocument.h"
#include "editor/document/MOXParserPackage.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/parse/MiniLanguage.h"
#include "tests/editor/parse/support/LineVector.h"

namespace qm::test {
namespace {

// Checks that rows tokenized one at a time through the document give the same runs as one pass
// over the whole text. RowRuns asks the document for a single row, WholePassRuns works on the
// joined text, and ExpectRowsMatchWholePass compares the two in rendered form. Every test declares
// its package before the document that uses it and detaches it with a null package before the
// document goes away.
class MiniDocumentPackage : public TMOXParserPackage {
public:
  MiniDocumentPackage() : TMOXParserPackage(TMiniProcesser::Class()) {}
};

// The buffer starts at the capacity worked out from the row's own record and shrinks to the count
// ParseLine returns. Runs of length 0 cover no character, so they are dropped before the
// comparison.
std::vector<TTokenRun> RowRuns(TMOXDocument& document, int32_t row) {
  std::vector<TTokenRun> runs(static_cast<size_t>(RunCapacityFor(*document.GetLineRecord(row))));
  // ParseLine also takes the start word of the row below; the last row has none and passes 0.
  const uint32_t next = row + 1 < document.LineCount() ? document.GetLineRecord(row + 1)->StartWord() : 0;
  runs.resize(static_cast<size_t>(document.ParseLine(row, next, runs.data(), static_cast<int32_t>(runs.size()))));
  std::erase_if(runs, [](const TTokenRun& run) { return run.Length == 0; });
  return runs;
}

void ExpectRowsMatchWholePass(TMOXDocument& document, TParserPackage& package) {
  std::vector<int32_t> lengths;
  for (int32_t i = 0; i < document.LineCount(); ++i) lengths.push_back(document.GetLineRecord(i)->CharCount());
  const auto whole = WholePassRuns(package, DocumentText(document), lengths);
  for (int32_t i = 0; i < document.LineCount(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(RenderRuns(RowRuns(document, i)), RenderRuns(whole[static_cast<size_t>(i)]));
  }
}

// The line feed stands twice in the alphabet and the carriage return once, so rows stay short and
// a CR LF pair can still arise by chance. A length of 0 is possible and turns a replace into a
// plain delete.
std::u16string RandomText(std::mt19937& random, size_t maxLength) {
  static const std::u16string alphabet = u"abkw 12 \"\\#<<>>..!AB\n\n\r";
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::u16string text(length(random), u' ');
  for (char16_t& ch : text) ch = alphabet[pick(random)];
  return text;
}

TEST(MOXDocumentParse, RowsParsedFromTheirWordsMatchAWholePassAfterEveryEdit) {
  MiniDocumentPackage package;
  std::mt19937 random(20240611);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Tiny pages, so that analysis and token marks cross blocks that are paged out.
    TMOXDocument document(TDocumentListSizes{3, 2, 256, 8});
    InsertString(document, {0, 0}, RandomText(random, 80));
    // The package arrives after the text, so the first comparison covers rows that were inserted
    // without one.
    document.SetParserPackage(&package);
    ExpectRowsMatchWholePass(document, package);
    for (int edit = 0; edit < 5; ++edit) {
      TLinePosition start;
      TLinePosition end;
      const auto chars = static_cast<int32_t>(document.CharCount());
      // MovePosition yields a position the document accepts, even where a random count would land
      // between CR and LF. The end lies at most 6 characters further on, and a count of 0 makes
      // the edit an insertion.
      document.MovePosition({0, 0}, std::uniform_int_distribution<int32_t>(0, chars)(random), start);
      document.MovePosition(start, std::uniform_int_distribution<int32_t>(0, 6)(random), end);
      ReplaceString(document, start, end, RandomText(random, 12));
      ExpectRowsMatchWholePass(document, package);
    }
    document.SetParserPackage(nullptr);
  }
}

TEST(MOXDocumentParse, AReplaceWithAPackageTellsTheOwnerOfTheParsedRowsBeforeItEnds) {
  MiniDocumentPackage package;
  TMOXDocument document;
  InsertString(document, {0, 0}, u"a\nb\nc");
  TNotifyRecorder recorder(document);
  document.SetParserPackage(&package);
  EXPECT_EQ(recorder.Joined(), "N6{0,3}");
  recorder.ClearEvents();
  // An opened string runs on to the end, so every later row is parsed again.
  InsertString(document, {0, 0}, u"\"");
  // The parsed rows (N6) come after the changed rows (N3) and before the closing N2.
  EXPECT_EQ(recorder.Joined(), "N1(0) N3{0,1,1,1,1} N6{0,3} N2");
  document.SetParserPackage(nullptr);
}

TEST(MOXDocumentParse, ParseLineWritesNoMoreRunsThanItsCapacity) {
  MiniDocumentPackage package;
  TMOXDocument document;
  InsertString(document, {0, 0}, u"ab 12 kw \"s\" #c");
  document.SetParserPackage(&package);
  TTokenRun runs[3] = {};
  // The marker sits just past the capacity of 2 passed below, so a third run written by ParseLine
  // would overwrite it.
  runs[2] = TTokenRun{0xDEAD, 7};
  EXPECT_EQ(document.ParseLine(0, 0, runs, 2), 2);
  EXPECT_EQ(runs[2], (TTokenRun{0xDEAD, 7}));
  EXPECT_THROW(document.ParseLine(0, 0, runs, 0), EMOXDocumentError);
  EXPECT_THROW(document.ParseLine(1, 0, runs, 3), EMOXDocumentError);
  document.SetParserPackage(nullptr);
}

}  // namespace
}  // namespace qm::test
