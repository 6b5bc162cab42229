// Captions shown without their accelerator marks.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// "(&F)" goes whole (opening parenthesis, ampersand, one character, closing parenthesis); any
// other ampersand goes and the character after it stays, so "&&" gives "&". UTF-8: the one
// character may take several bytes.
std::string StripAccelerators(std::string_view caption);

}  // namespace qm
