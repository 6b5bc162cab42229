// The upper-case hexadecimal digits the percent-encodings of URLs and form data write.
#pragma once

namespace qm {

// Indexed by a nibble's value.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace qm
