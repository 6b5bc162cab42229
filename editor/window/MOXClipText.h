// The editor's private formats as plain text for other programs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/control/ClipTextLayout.h"

namespace qm {

// The rows of a box as plain text for other programs: joined by line feeds.
std::u16string JoinRectRows(const std::vector<std::u16string>& rows);

// UTF-16LE bytes of text with one 16-bit zero after it.
std::string UnicodeTextBlock(std::u16string_view text);
// UTF-8 bytes of text with one zero byte after it.
std::string AnsiTextBlock(std::u16string_view text);

}  // namespace qm
