/*
 * Turns the bytes of one line into text by testing them strictly as UTF-8 and falling back to a
 * Japanese code when the test fails. Empty input passes the test and gives an empty string.
 */
#include "ide/messages/MessageText.h"

#include <string>

#include "editor/codes/QnCharCodeFilter.h"

namespace qm {

namespace {

bool IsValidUTF8(std::string_view bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<uint8_t>(bytes[at]);
    size_t length = 1;
    uint32_t low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // The second byte's range narrows for some leads: E0 80 would be an overlong form, and ED A0
      // would start a surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // F0 90 begins at U+10000 and F4 8F ends at U+10FFFF, the limits for four bytes.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off at the end makes the whole line invalid.
    if (at + length > bytes.size()) return false;
    for (size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<uint8_t>(bytes[at + i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return false;
    }
    at += length;
  }
  return true;
}

}  // namespace

QString MessageLineText(std::string_view bytes, TCharCode code) {
  // JIS text is seven-bit, so it would pass for UTF-8.
  const bool jis = code == TCharCode::ccJIS && bytes.find('\x1B') != std::string_view::npos;
  if (!jis && IsValidUTF8(bytes)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // A line cut at a line-feed byte cannot be UTF-16.
  const bool lineCode = code == TCharCode::ccJIS || code == TCharCode::ccEUCJP;
  const std::u16string text = QnCharCodeFilter().ConvertTextFrom(bytes, lineCode ? code : TCharCode::ccSJIS);
  return QString::fromStdU16String(text);
}

}  // namespace qm
