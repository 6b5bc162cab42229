// The editor's private formats as plain text for other programs.
#include "editor/window/MOXClipText.h"

#include "platform/rtl/Utf.h"

namespace qm {

std::u16string JoinRectRows(const std::vector<std::u16string>& rows) {
  std::u16string text;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text.push_back(u'\n');
    text += rows[i];
  }
  return text;
}

std::string UnicodeTextBlock(std::u16string_view text) {
  std::string block = EncodePlaneText(text);
  block.append(2, '\0');
  return block;
}

std::string AnsiTextBlock(std::u16string_view text) {
  std::string block = Utf16ToUtf8(text);
  block.push_back('\0');
  return block;
}

}  // namespace qm
