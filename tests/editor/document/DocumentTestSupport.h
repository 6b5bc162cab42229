// Test helpers for the document: text in and out, rows as text, and a recorder of the
// notifications in the order they came.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/MOXDocument.h"

namespace qm::test {

// Inserts text at pos through a byte reader; returns the new end.
TLinePosition InsertString(TMOXDocument& document, TLinePosition pos, std::u16string_view text);
// Replaces start..end by text through a byte reader.
TLinePosition ReplaceString(TMOXDocument& document, TLinePosition start, TLinePosition end, std::u16string_view text);
// The whole text, line ends included.
std::u16string DocumentText(TMOXDocument& document);
// Rows as "text|kind", kinds as digits, joined by blanks.
std::string DescribeRows(TMOXDocument& document);
// The rows' end kinds equal the line ends of the text; CharCount and LogicalLineCount agree.
void ExpectConsistent(TMOXDocument& document);

// Every NotifyOwner and OnIO call as a word: "N1(0)", "N3{0,1,2,0,1}", "N6{0,2}", "IO5".
class TNotifyRecorder {
public:
  explicit TNotifyRecorder(TMOXDocument& document);
  std::vector<std::string> Events;
  std::vector<TDPUpdateLine> Changes;
  std::string Joined() const;
  void ClearEvents() {
    Events.clear();
    Changes.clear();
  }

private:
  void Notify(TDocumentNotify code, intptr_t param);
  void InputOutput(TObject* sender, TDocumentIO code);
};

}  // namespace qm::test
