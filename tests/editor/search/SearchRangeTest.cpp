// A search range's end stays on its text while the document changes around it.
#include <gtest/gtest.h>

#include <string>

#include "editor/search/BMTextSearcher.h"
#include "editor/search/SearchRange.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/search/SearchTestSupport.h"

namespace qm::test {
namespace {

// Passes the document's row changes to the range, as the range's owner does.
class TRangeFeed {
public:
  // The document calls back into this object through the pointer bound here, so the feed has to be
  // alive whenever the document changes.
  TRangeFeed(TMOXDocument& document, TSearchRange& range) : range_(range) {
    document.OnNotify = TDocumentNotifyEvent::Of<&TRangeFeed::Notify>(this);
  }

private:
  void Notify(TDocumentNotify code, intptr_t param) {
    // The parameter is read as line-change data only for this code; other notifications are
    // ignored.
    if (code == TDocumentNotify::LinesChanged) range_.DocumentDidChangeLines(UpdateLineOf(param));
  }
  TSearchRange& range_;
};

std::u16string TextFrom(TMOXDocument& document, TLinePosition pos) {
  // The call without a buffer only counts the units, which sizes the string for the second call
  // that fills it.
  std::u16string text(static_cast<size_t>(document.GetText(pos, document.EndPosition())), u'\0');
  document.GetText(pos, document.EndPosition(), text.data(), static_cast<int64_t>(text.size()));
  return text;
}

TEST(SearchRange, EndStaysOnItsTextAcrossChangesBeforeIt) {
  struct Row {
    const char* name;
    std::u16string text;
    int32_t rowUnits;
    TLinePosition end;
    TLinePosition replaceStart, replaceEnd;
    std::u16string replacement;
    TLinePosition newEnd;
  };
  // With three units a row, "abcdefgh ij" has its j at {3, 1}, place 10. Removing two units moves
  // it to place 8, which is {2, 2} in the rows cde, fgh and " ij". Inserting five units before the
  // h at place 7 moves it to 12, which is {4, 0}.
  const Row rows[] = {
      {"shorter text on the end's row", u"abcabc", 0, {0, 3}, {0, 0}, {0, 3}, u"", {0, 0}},
      {"longer text on the end's row", u"abcdef", 0, {0, 4}, {0, 0}, {0, 1}, u"XYZ", {0, 6}},
      {"end at its line end", u"ab\ncd", 0, {0, 2}, {0, 0}, {0, 1}, u"123", {0, 4}},
      {"rows added before the end's row", u"ab\ncd", 0, {1, 1}, {0, 0}, {0, 0}, u"x\ny\n", {3, 1}},
      {"rows removed before the end's row", u"a\nb\nc\ncd", 0, {3, 1}, {0, 0}, {2, 0}, u"", {1, 1}},
      {"a line end joined before the end", u"ab\ncd", 0, {1, 1}, {0, 2}, {1, 0}, u"", {0, 3}},
      {"wrapped rows shift under the end", u"abcdefgh ij", 3, {3, 1}, {0, 0}, {0, 2}, u"", {2, 2}},
      {"wrapped rows grow before the end", u"abcdefgh ij", 3, {2, 1}, {0, 1}, {0, 1}, u"12345", {4, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto document = MakeDocument(row.text, row.rowUnits);
    TSearchRange range;
    range.SetDocument(document.get());
    TRangeFeed feed(*document, range);
    range.SetRange({0, 0}, row.end);
    // Taken before the change, since the text behind the end is what must stay the same however
    // the rows are broken afterwards.
    const std::u16string after = TextFrom(*document, row.end);
    ReplaceString(*document, row.replaceStart, row.replaceEnd, row.replacement);
    EXPECT_EQ(range.EndPos(), row.newEnd);
    EXPECT_EQ(TextFrom(*document, range.EndPos()), after);
  }
}

TEST(SearchRange, ChangesAfterTheEndsLineLeaveItAlone) {
  auto document = MakeDocument(u"ab\ncd\nef");
  TSearchRange range;
  range.SetDocument(document.get());
  TRangeFeed feed(*document, range);
  // The positions are given in reverse, and the two checks below show that the range puts them in
  // order.
  range.SetRange({1, 1}, {0, 1});
  EXPECT_EQ(range.StartPos(), (TLinePosition{0, 1}));
  EXPECT_EQ(range.EndPos(), (TLinePosition{1, 1}));
  // The change starts on row 2, below the end's row 1, so the added rows must not shift the end.
  ReplaceString(*document, {2, 0}, {2, 1}, u"x\ny\n");
  EXPECT_EQ(range.EndPos(), (TLinePosition{1, 1}));
  range.ReleaseRange();
  // A range still held would follow this new row to {2, 1}. After the release the end keeps its
  // old value.
  ReplaceString(*document, {0, 0}, {0, 0}, u"\n");
  EXPECT_EQ(range.EndPos(), (TLinePosition{1, 1}));
}

// Replacing every "abc" inside a selection of the first one must not reach the second.
TEST(SearchRange, ReplaceAllInsideTheRangeStopsAtItsText) {
  auto document = MakeDocument(u"abcabc");
  TSearchRange range;
  range.SetDocument(document.get());
  TRangeFeed feed(*document, range);
  range.SetRange({0, 0}, {0, 3});
  TBMTextSearcher searcher;
  searcher.SetDocument(document.get());
  searcher.SetPattern(u"abc", 3);
  TLinePosition at = range.StartPos();
  TLinePosition found;
  int replaced = 0;
  // The end is read afresh on each pass. Removing the first abc moves it from {0, 3} to {0, 0},
  // which leaves no room for another match. A copy taken before the loop would still say {0, 3}
  // and let the second abc be removed too.
  while (searcher.SearchForward(at, range.EndPos(), found)) {
    TLinePosition end;
    document->MovePosition(found, 3, end);
    // The search goes on from the position the replacement returns, because found and end were
    // measured in the text before the change.
    at = ReplaceString(*document, found, end, u"");
    ++replaced;
  }
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(DocumentText(*document), u"abc");
}

}  // namespace
}  // namespace qm::test
