// UTF-8 and UTF-16 conversion. Editor text is UTF-16; every other string is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Ill-formed input (a lone surrogate, a bad UTF-8 sequence) becomes U+FFFD; nothing is dropped silently.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

bool IsValidUtf8(std::string_view text);
// Length of the well-formed UTF-8 sequence at text[0], or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text);

}  // namespace qm
