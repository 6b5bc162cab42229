// The byte-wise percent-encoding of request data: every byte but letters, digits and a few
// marks as "%XX", its decoding, and the encoding of blanks alone.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Keeps 'A'-'Z', 'a'-'z', '0'-'9', '*', '-', '.' and the grave accent; every other byte, blank
// and '_' included, becomes '%' and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view text);
// Appends the encoding of text to out, so that large values are encoded without a copy.
void AppendPercentEncoded(std::string& out, std::string_view text);
// A '%' followed by two hexadecimal digits becomes their byte; every other byte, a '%' without
// two digits and '+' included, is copied.
std::string PercentDecode(std::string_view text);
// Every blank as "%20"; nothing else changes.
std::string EncodeBlanks(std::string_view text);
// '0'-'9', 'a'-'f' and 'A'-'F'.
bool HexDigitValue(char ch, int& value);

}  // namespace qm
