// The Perl parser package over a document that is edited: after every run of edits, what the
// document stores and shows (runs, styles, stored words, here-document, format and sub entries)
// equals what a fresh analysis of its text gives.
//
// Input: the first text, then edits, each after "\n--\n": four choice bytes (line, column, lines
// and columns to delete) and the text to put there. Bytes are read as UTF-8.
#include <algorithm>
#include <string>

#include "platform/rtl/Utf.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

void Edit(qm::test::TPerlDocument& perl, qm::fuzz::TFuzzInput& edit) {
  qm::TMOXDocument& document = perl.Document;
  const auto lines = static_cast<uint32_t>(document.LineCount());
  qm::TLinePosition start;
  start.Index = static_cast<int32_t>(edit.Byte() % lines);
  start.Offset = static_cast<int32_t>(edit.Byte() % (1u + static_cast<uint32_t>(document.GetLine(start.Index)->Length)));
  qm::TLinePosition end;
  end.Index = std::min<int32_t>(start.Index + edit.Byte() % 3, static_cast<int32_t>(lines) - 1);
  const int32_t endLength = document.GetLine(end.Index)->Length;
  end.Offset = static_cast<int32_t>(edit.Byte() % (1u + static_cast<uint32_t>(endLength)));
  if (end.Index == start.Index) end.Offset = std::max(end.Offset, start.Offset);
  perl.Replace(start, end, qm::Utf8ToUtf16(edit.Rest()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16 * 1024) return 0;  // every check renders the whole document twice
  qm::fuzz::TFuzzInput input(data, size);
  qm::test::TPerlDocument perl(qm::Utf8ToUtf16(input.Part()));
  while (!input.Empty()) {
    const std::string_view part = input.Part();
    qm::fuzz::TFuzzInput edit(reinterpret_cast<const uint8_t*>(part.data()), part.size());
    Edit(perl, edit);
  }
  qm::test::TPerlDocument fresh(perl.Text());
  const std::string text = qm::Utf16ToUtf8(perl.Text());
  // A CR line end and an LF line end that edits made neighbours stay two line ends (undo relies
  // on it), while a load of the same text reads them as one CR LF: only there may the rows, and so
  // the analyses, of the two documents differ.
  if (perl.Document.LogicalLineCount() != fresh.Document.LogicalLineCount()) {
    Check(text.find("\r\n") != std::string::npos, "rows as a fresh load reads them", Shown(text));
    return 0;
  }
  Check(perl.AllRuns() == fresh.AllRuns(), "runs as a fresh analysis gives them", Shown(text));
  Check(perl.AllStyles() == fresh.AllStyles(), "styles as a fresh analysis gives them", Shown(text));
  Check(perl.Words() == fresh.Words(), "stored words as a fresh analysis gives them", Shown(text));
  Check(perl.Entries() == fresh.Entries(), "entries as a fresh analysis gives them", Shown(text));
  return 0;
}
