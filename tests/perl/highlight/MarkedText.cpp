// Positions marked in test texts.
#include "tests/perl/highlight/MarkedText.h"

#include <algorithm>

#include "platform/rtl/Utf.h"

namespace qm::test {

namespace {

// Converts between text with visible marks and plain text with a list of line positions, so tests
// can show positions in place. Both directions walk the text once and count lines and offsets in
// the same way: LF starts a new line at offset 0, any other UTF-16 unit adds one.
constexpr char16_t kMark = u'\u00A6';

}  // namespace

TMarkedText ParseMarks(std::string_view utf8) {
  TMarkedText marked;
  TLinePosition at;
  for (char16_t ch : Utf8ToUtf16(utf8)) {
    if (ch == kMark) {
      // A mark does not advance the position, so two in a row give the same place twice.
      marked.Marks.push_back(at);
      continue;
    }
    marked.Text += ch;
    at = ch == u'\n' ? TLinePosition{at.Index + 1, 0} : TLinePosition{at.Index, at.Offset + 1};
  }
  return marked;
}

std::string PutMarks(std::u16string_view text, std::vector<TLinePosition> marks) {
  // The marks are put in during one forward pass, which would miss any that came out of order.
  std::sort(marks.begin(), marks.end(), [](const TLinePosition& a, const TLinePosition& b) {
    return CompareLinePosition(a, b) < 0;
  });
  std::u16string out;
  TLinePosition at;
  size_t next = 0;
  auto putMarksHere = [&] {
    for (; next < marks.size() && marks[next] == at; ++next) out += kMark;
  };
  for (char16_t ch : text) {
    putMarksHere();
    out += ch;
    at = ch == u'\n' ? TLinePosition{at.Index + 1, 0} : TLinePosition{at.Index, at.Offset + 1};
  }
  // The position after the last unit is met only here.
  putMarksHere();
  // Marks past the text (a position the text does not hold) show at the end.
  for (; next < marks.size(); ++next) out += u"?";
  return Utf16ToUtf8(out);
}

}  // namespace qm::test
