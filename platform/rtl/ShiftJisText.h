// Reading text that was written on Windows in the Japanese code page (Shift_JIS, as CP932).
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Whether a byte starts a two-byte Shift_JIS character; its second byte may be any byte
// from 0x40 up, "\" (0x5C) among them, and must not be read as syntax.
inline bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Decodes CP932 bytes to UTF-8; a byte sequence without a mapping becomes U+FFFD.
std::string ShiftJisToUtf8(std::string_view bytes);

}  // namespace qm
