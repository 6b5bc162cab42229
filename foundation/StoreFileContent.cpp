#include "foundation/StoreFileContent.h"

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Text of 16-bit units with ASCII in it has zero bytes on one side of every pair and hardly
// any on the other; a stray NUL in a value does not look like that.
bool LooksLikeWideText(std::string_view head) {
  size_t even = 0, odd = 0;
  for (size_t i = 0; i < head.size(); ++i)
    if (head[i] == '\0') ++(i % 2 == 0 ? even : odd);
  const size_t more = std::max(even, odd), fewer = std::min(even, odd);
  return head.size() >= 4 && more * 4 >= head.size() / 2 && fewer * 8 <= more;
}

// Control bytes that no text file of ours holds; tab, line ends, form feed, the old end-of-file
// mark and the escape of JIS-coded text are left out.
bool IsForeignControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A && c != 0x1B; }

bool HasSectionLine(std::string_view text) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    const std::string_view line = text.substr(start, i - start);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') return true;
    start = i + 1;
  }
  return false;
}

}  // namespace

TStoreFileContent JudgeStoreFileHead(std::string_view head) {
  if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF") || StartsWith(head, std::string_view("\0\0\xFE\xFF", 4)))
    return TStoreFileContent::ForeignCode;
  if (LooksLikeWideText(head)) return TStoreFileContent::ForeignCode;
  if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  if (head.find_first_not_of(" \t\r\n") == std::string_view::npos) return TStoreFileContent::Readable;
  const size_t controls = static_cast<size_t>(
      std::count_if(head.begin(), head.end(), [](char c) { return IsForeignControl(static_cast<unsigned char>(c)); }));
  if (controls * 16 > head.size()) return TStoreFileContent::NoStoreText;
  // Lines before the first section are never read: a file without one holds no settings.
  return HasSectionLine(head) ? TStoreFileContent::Readable : TStoreFileContent::NoStoreText;
}

}  // namespace qm
