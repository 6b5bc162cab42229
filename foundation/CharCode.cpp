/*
 * Converts between character codes and their names through one table indexed by the enumeration's
 * value, ignoring ASCII case when it reads a name back.
 */
#include "foundation/CharCode.h"

namespace qm {

namespace {

// The order must follow the values of TCharCode, since both conversions use the position as the
// code.
constexpr const char* kNames[kCharCodeCount] = {"Unknown", "SJIS", "JIS", "EUC-JP", "UTF16le", "UTF16be", "UTF8", "UTF8n"};

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

}  // namespace

const char* CharCodeName(TCharCode code) {
  const auto index = static_cast<size_t>(code);
  return index < kCharCodeCount ? kNames[index] : kNames[0];
}

bool CharCodeFromName(std::string_view name, TCharCode& code) {
  for (int i = 0; i < kCharCodeCount; ++i) {
    if (SameNoCase(name, kNames[i])) {
      code = static_cast<TCharCode>(i);
      return true;
    }
  }
  return false;
}

}  // namespace qm
