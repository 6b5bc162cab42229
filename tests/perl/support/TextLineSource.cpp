#include "tests/perl/support/TextLineSource.h"

namespace qm::test {

TTextLineSource::TTextLineSource(std::u16string_view text) {
  size_t from = 0, i = 0;
  while (i < text.size()) {
    const char16_t ch = text[i];
    if (ch != u'\n' && ch != u'\r') {
      ++i;
      continue;
    }
    const bool pair = i + 1 < text.size() && (text[i + 1] == u'\n' || text[i + 1] == u'\r') && text[i + 1] != ch;
    const TLineEndKind end = !pair ? (ch == u'\n' ? kEndLF : kEndCR) : (ch == u'\n' ? kEndLFCR : kEndCRLF);
    rows_.push_back(Row{std::u16string(text.substr(from, i - from)), end});
    i += pair ? 2 : 1;
    from = i;
  }
  // The last row has no line end; after a final line end it is empty, as in a document.
  rows_.push_back(Row{std::u16string(text.substr(from)), kEndOfDocument});
}

}  // namespace qm::test
