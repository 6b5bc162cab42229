// The character codes of a text document, with the names under which they are shown and stored.
// The foundation's file histories store them, so the enumeration lives here, below the editor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

enum class TCharCode : uint8_t {
  ccUnknown = 0, ccSJIS = 1, ccJIS = 2, ccEUCJP = 3, ccUTF16le = 4, ccUTF16be = 5, ccUTF8 = 6, ccUTF8n = 7,
};
inline constexpr int kCharCodeCount = 8;

// A stored code outside these leaves a store's property as it was.
template <class T>
struct TEnumLast;
template <>
struct TEnumLast<TCharCode> {
  static constexpr int32_t value = kCharCodeCount - 1;
};

// "Unknown", "SJIS", "JIS", "EUC-JP", "UTF16le", "UTF16be", "UTF8", "UTF8n".
const char* CharCodeName(TCharCode code);
// The code of a name, compared without regard to ASCII case; false for an unknown name.
bool CharCodeFromName(std::string_view name, TCharCode& code);

}  // namespace qm
