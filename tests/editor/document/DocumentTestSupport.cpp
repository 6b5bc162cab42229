// Text in and out of the document for tests, and the notification recorder.
#include "tests/editor/document/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include "editor/document/UnitsReader.h"

namespace qm::test {

namespace {

// The count is in bytes, so a count of 6 appends three char16_t units. Returning the same count
// tells ReadText that everything was taken.
int32_t AppendTo(void* data, const void* buffer, int32_t count) {
  static_cast<std::u16string*>(data)->append(static_cast<const char16_t*>(buffer), static_cast<size_t>(count) / 2);
  return count;
}

}  // namespace

TLinePosition ReplaceString(TMOXDocument& document, TLinePosition start, TLinePosition end, std::u16string_view text) {
  TUnitsReader reader(text.data(), static_cast<int64_t>(text.size()));
  TLinePosition newEnd;
  // The length given here counts UTF-16 units. ReplaceText writes the position after the new text
  // into newEnd, which is passed by reference.
  document.ReplaceText(start, end, newEnd, static_cast<int64_t>(text.size()), &TUnitsReader::ReadProc, &reader);
  return newEnd;
}

TLinePosition InsertString(TMOXDocument& document, TLinePosition pos, std::u16string_view text) {
  // With start and end equal the replaced range is empty, so nothing is removed.
  return ReplaceString(document, pos, pos, text);
}

std::u16string DocumentText(TMOXDocument& document) {
  std::u16string text;
  document.ReadText({0, 0}, document.EndPosition(), &AppendTo, &text);
  return text;
}

std::string DescribeRows(TMOXDocument& document) {
  std::string rows;
  for (int32_t i = 0; i < document.LineCount(); ++i) {
    const TLineRecord& record = *document.GetLine(i);
    // A row adds at least its bar and kind, so rows is non-empty after the first row, even if that
    // row had no text.
    if (!rows.empty()) rows += ' ';
    // The cast keeps only the low byte: U+3042 would show as B (0x42). Rows described this way
    // should hold ASCII.
    for (int32_t k = 0; k < record.Length; ++k) rows += static_cast<char>(record.Text[k]);
    rows += '|' + std::to_string(record.EndKind);
  }
  return rows;
}

void ExpectConsistent(TMOXDocument& document) {
  int64_t chars = 0;
  int32_t ends = 0;
  for (int32_t i = 0; i < document.LineCount(); ++i) {
    const TLineRecord& record = *document.GetLineRecord(i);
    chars += record.CharCount();
    // The end of the document is counted here too, hence the minus one below: a, LF, b gives two
    // ends and a LogicalLineCount of 1.
    ends += record.EndKind != kEndContinued;
    EXPECT_EQ(record.EndKind == kEndOfDocument, i == document.LineCount() - 1) << "row " << i;
  }
  EXPECT_EQ(document.CharCount(), chars);
  EXPECT_EQ(document.LogicalLineCount(), ends - 1);
  EXPECT_NO_THROW(document.CheckInvariants());
}

TNotifyRecorder::TNotifyRecorder(TMOXDocument& document) {
  // Both handlers keep this object's address, so the recorder must stay in place while the
  // document can still notify.
  document.OnNotify = TDocumentNotifyEvent::Of<&TNotifyRecorder::Notify>(this);
  document.OnIO = TDocumentIOEvent::Of<&TNotifyRecorder::InputOutput>(this);
}

void TNotifyRecorder::Notify(TDocumentNotify code, intptr_t param) {
  std::string word = "N" + std::to_string(static_cast<int>(code));
  // The meaning of param depends on the code, so it may be read as a change or a range only inside
  // the matching branch.
  if (code == TDocumentNotify::LinesChanged) {
    const TDPUpdateLine& change = UpdateLineOf(param);
    Changes.push_back(change);
    word += "{" + std::to_string(change.Index) + "," + std::to_string(change.OldCount) + "," +
            std::to_string(change.NewCount) + "," + std::to_string(change.OldReturns) + "," +
            std::to_string(change.NewReturns) + "}";
  } else if (code == TDocumentNotify::LinesAnalyzed) {
    const TDPAnalyzeLine& range = AnalyzeLineOf(param);
    word += "{" + std::to_string(range.Index) + "," + std::to_string(range.Count) + "}";
  } else if (code == TDocumentNotify::ReplaceStart) {
    word += "(" + std::to_string(param) + ")";
  }
  Events.push_back(word);
}

void TNotifyRecorder::InputOutput(TObject* /*sender*/, TDocumentIO code) {
  Events.push_back("IO" + std::to_string(static_cast<int>(code)));
}

std::string TNotifyRecorder::Joined() const {
  std::string text;
  for (const std::string& event : Events) text += (text.empty() ? "" : " ") + event;
  return text;
}

}  // namespace qm::test
