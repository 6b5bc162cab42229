/*
 * Turns UTF-8 input text into the bytes of the run's input code. Stream and Value only choose the
 * code; Encode converts and adds the substituted characters to the counter of the given place,
 * which keeps growing over the encoder's life.
 */
#include "debug/session/ScriptInputEncoder.h"

#include <algorithm>
#include <numeric>

#include "debug/session/WatchTextCodes.h"
#include "platform/rtl/Utf.h"

namespace qm {

std::string TScriptInputEncoder::Stream(std::string_view text, TScriptInputPlace place) {
  const bool utf16 = code_ == TCharCode::ccUTF16le || code_ == TCharCode::ccUTF16be;
  // WatchTextCode would turn UTF-16 into UTF-8, so those two codes bypass it here.
  return Encode(text, utf16 ? code_ : WatchTextCode(code_), place);
}

std::string TScriptInputEncoder::Value(std::string_view text, TScriptInputPlace place) {
  return Encode(text, WatchTextCode(code_), place);
}

int64_t TScriptInputEncoder::Lost() const { return std::accumulate(lost_.begin(), lost_.end(), int64_t{0}); }

std::string TScriptInputEncoder::Encode(std::string_view text, TCharCode code, TScriptInputPlace place) {
  // ASCII is the same bytes in every byte code.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  // The ASCII shortcut is barred for UTF-16, where each character takes two bytes: "A" must become
  // 41 00 in little-endian order.
  const bool byteCode = code != TCharCode::ccUTF16le && code != TCharCode::ccUTF16be;
  if ((ascii && byteCode) || !IsValidUtf8(text)) return std::string(text);
  return EncodeText(Utf8ToUtf16(text), code, lost_[static_cast<size_t>(place)]);
}

}  // namespace qm
