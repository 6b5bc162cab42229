// The version a Perl module sets, read from its text as the environment check reads it.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Without the blanks and control characters at both ends, as the class library's trimming
// takes them.
std::string_view TrimBlanksAndControls(std::string_view text);

// The text between single quotes on the first line that begins with "$VERSION" and an "="
// (blanks allowed around it); empty when no line does. Lines end at LF, CR LF or a lone CR;
// double quotes are not recognised.
std::string ModuleVersionOfText(std::string_view text);

}  // namespace qm
