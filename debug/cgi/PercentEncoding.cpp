/*
 * Writes and reads "%XX" escapes byte by byte. Encoding looks each byte up in kKeptBytes, a table
 * built at compile time, and decoding uses HexDigitValue for the two digits. EncodeBlanks stands
 * apart and touches blanks only.
 */
#include "debug/cgi/PercentEncoding.h"

#include <array>

#include "debug/cgi/HexDigits.h"

namespace qm {
namespace {

constexpr std::array<bool, 256> MakeKeptBytes() {
  std::array<bool, 256> kept{};
  for (int c = 'A'; c <= 'Z'; ++c) kept[static_cast<size_t>(c)] = true;
  for (int c = 'a'; c <= 'z'; ++c) kept[static_cast<size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) kept[static_cast<size_t>(c)] = true;
  for (char c : {'*', '-', '.', '`'}) kept[static_cast<unsigned char>(c)] = true;
  return kept;
}

constexpr std::array<bool, 256> kKeptBytes = MakeKeptBytes();

}  // namespace

void AppendPercentEncoded(std::string& out, std::string_view text) {
  // Sized once for the worst case, then filled in place: a multi-megabyte file value would
  // otherwise spend its time growing the string.
  const size_t start = out.size();
  // The text must not point into out, since this can move its storage. Appending "b c" to "a="
  // grows 2 bytes to 11, and the last resize trims them to 7.
  out.resize(start + text.size() * 3);
  char* write = out.data() + start;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (kKeptBytes[byte]) {
      *write++ = ch;
    } else {
      *write++ = '%';
      *write++ = kHexDigits[byte >> 4];
      *write++ = kHexDigits[byte & 0x0F];
    }
  }
  out.resize(static_cast<size_t>(write - out.data()));
}

std::string PercentEncode(std::string_view text) {
  std::string result;
  AppendPercentEncoded(result, text);
  return result;
}

bool HexDigitValue(char ch, int& value) {
  if (ch >= '0' && ch <= '9') {
    value = ch - '0';
  } else if (ch >= 'a' && ch <= 'f') {
    value = ch - 'a' + 10;
  } else if (ch >= 'A' && ch <= 'F') {
    value = ch - 'A' + 10;
  } else {
    return false;
  }
  return true;
}

std::string PercentDecode(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    int high = 0;
    int low = 0;
    // The size test keeps both digits inside text; an incomplete or malformed escape such as "%4"
    // or "%zz" is copied as it stands. "%41" gives 4 * 16 + 1 = 65, 'A'.
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1], high) &&
        HexDigitValue(text[i + 2], low)) {
      result += static_cast<char>(high * 16 + low);
      // Decoded bytes are not looked at again: "%2541" becomes "%41".
      i += 2;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string EncodeBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char ch : text) {
    // A '%' passes through, so escapes already present are not encoded twice.
    if (ch == ' ')
      result += "%20";
    else
      result += ch;
  }
  return result;
}

}  // namespace qm
