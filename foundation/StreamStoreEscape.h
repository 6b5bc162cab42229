// The text forms of stream-store values: byte escapes, hexadecimal binary data and "#HHHH"
// wide strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// "\" as "\\"; bytes below 0x20, and bytes outside a well-formed UTF-8 sequence, as "\x" and
// two upper-case hexadecimal digits. The result holds no line break and is valid UTF-8.
std::string EscapeStoreValue(std::string_view value);

// The inverse of EscapeStoreValue, tolerant of hand-written text: "\" before any other byte
// gives that byte, a bad digit ends "\x" and is dropped, an unfinished escape is dropped. With
// shiftJis a lead byte and the byte after it are copied as they are, so a second byte 0x5C is
// not an escape.
std::string UnescapeStoreValue(std::string_view text, bool shiftJis);

// Two upper-case hexadecimal digits per byte.
std::string EncodeStoreBinary(const void* buffer, size_t size);
// Decodes pairs (either case) into buffer, at most bufSize bytes, stopping before the first
// pair with a non-hexadecimal character. Returns the number of bytes stored.
size_t DecodeStoreBinary(std::string_view text, void* buffer, size_t bufSize);

// Each unit above 127, and "#", as "#" and four upper-case hexadecimal digits.
std::string EncodeStoreWideString(std::u16string_view value);
// The inverse; a non-hexadecimal character among the four digits ends the escape and is dropped.
std::u16string DecodeStoreWideString(std::string_view text);

}  // namespace qm
