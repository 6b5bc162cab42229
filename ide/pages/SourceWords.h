// What a source page makes of the words of its script: the help page of the word at the caret.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

// The word's help page: help/Perl_<word>.html under the share folder when the word is made of
// ASCII letters, digits, "_" and ":" only and that page exists, else the help index; empty when
// neither exists. The word is cut at its first line break and trimmed first.
std::filesystem::path PerlHelpPage(const std::filesystem::path& shareFolder, std::u16string_view word);

// Opens the word's help page in the desktop's browser; false when there is none.
bool ShowPerlHelp(std::u16string_view word);

}  // namespace qm
