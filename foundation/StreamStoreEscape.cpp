/*
 * Turns setting values into text that fits on a key=value line and back again, in three separate
 * forms: byte escapes, hexadecimal pairs and "#" escapes for UTF-16 units. Both directions rest on
 * the same pieces: the encoders write digits from one table, and the decoders read them back
 * through HexValue. No state is kept between calls. The decoders report no error: malformed input
 * is dropped or ends the result early.
 */
#include "foundation/StreamStoreEscape.h"

#include "platform/rtl/ShiftJisText.h"
#include "platform/rtl/Utf.h"

namespace qm {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Gives -1 for anything but a hexadecimal digit, so callers must test the sign before using the
// result.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

void AppendByteEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  AppendHexByte(out, byte);
}

}  // namespace

std::string EscapeStoreValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  size_t i = 0;
  while (i < value.size()) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte >= 0x80) {
      // A length of 0 means that no well-formed sequence starts here. The bytes C3 A9 are copied
      // together, while a lone E9 becomes the four characters \xE9.
      const size_t n = Utf8SequenceLength(value.substr(i));
      if (n == 0) {
        AppendByteEscape(out, byte);  // a stray byte would make the whole file read as Shift_JIS
        ++i;
      } else {
        out.append(value.substr(i, n));
        i += n;
      }
      continue;
    }
    if (byte == '\\')
      out += "\\\\";
    else if (byte < 0x20)
      AppendByteEscape(out, byte);
    else
      out += static_cast<char>(byte);
    ++i;
  }
  return out;
}

std::string UnescapeStoreValue(std::string_view text, bool shiftJis) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    // This test must come before the one for the backslash: 0x95 0x5C is a single character. A
    // lead byte that ends the text is copied alone.
    if (shiftJis && IsShiftJisLeadByte(static_cast<unsigned char>(c))) {
      out += c;
      if (i + 1 < n) out += text[i + 1];
      i += 2;
      continue;
    }
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= n) break;  // a lone backslash at the end
    const char next = text[i + 1];
    i += 2;
    if (next != 'x') {
      out += next;  // "\\" gives "\", any other byte itself
      continue;
    }
    // "\x1F" gives 1 * 16 + 15 = 31. "\x1G" gives nothing and also consumes the G.
    int value = 0, digits = 0;
    while (digits < 2 && i < n) {
      const int digit = HexValue(text[i++]);
      if (digit < 0) break;  // the bad character goes with the escape
      value = value * 16 + digit;
      ++digits;
    }
    if (digits == 2) out += static_cast<char>(value);
  }
  return out;
}

std::string EncodeStoreBinary(const void* buffer, size_t size) {
  std::string out;
  out.reserve(size * 2);
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  for (size_t i = 0; i < size; ++i) AppendHexByte(out, bytes[i]);
  return out;
}

size_t DecodeStoreBinary(std::string_view text, void* buffer, size_t bufSize) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  size_t count = 0;
  // Asks for a complete pair, so an odd digit at the end is ignored: "0A1" yields one byte.
  while (count < bufSize && 2 * count + 1 < text.size()) {
    const int high = HexValue(text[2 * count]), low = HexValue(text[2 * count + 1]);
    if (high < 0 || low < 0) break;
    bytes[count++] = static_cast<unsigned char>(high * 16 + low);
  }
  return count;
}

std::string EncodeStoreWideString(std::u16string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char16_t unit : value) {
    // "#" itself is escaped so that the decoder can take every "#" as the start of an escape.
    // U+3042 becomes "#3042"; a character outside the BMP becomes two escapes, one per surrogate.
    if (unit > 127 || unit == u'#') {
      out += '#';
      for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(unit >> shift) & 0x0F];
    } else {
      out += static_cast<char>(unit);
    }
  }
  return out;
}

std::u16string DecodeStoreWideString(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const char c = text[i++];
    if (c != '#') {
      // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would widen
      // to 0xFFE9.
      out += static_cast<char16_t>(static_cast<unsigned char>(c));
      continue;
    }
    // In "#30G1" the G ends the escape after two digits, so nothing is added for it, and the "1"
    // is then read as plain text.
    int value = 0, digits = 0;
    while (digits < 4 && i < n) {
      const int digit = HexValue(text[i++]);
      if (digit < 0) break;  // the bad character goes with the escape
      value = value * 16 + digit;
      ++digits;
    }
    if (digits == 4) out += static_cast<char16_t>(value);
  }
  return out;
}

}  // namespace qm
