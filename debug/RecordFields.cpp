// Reading the comma-separated fields of a record from the debugger module.
#include "debug/RecordFields.h"

#include <limits>

namespace qm {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Accumulates digits as a negative number, so that the most negative value fits too.
bool AddDigit(int64_t& negative, char digit) {
  // The value before this step is at least the 32-bit minimum, so ten times it fits easily in 64
  // bits.
  negative = negative * 10 - (digit - '0');
  return negative >= std::numeric_limits<int32_t>::min();
}

}  // namespace

// For "-12,abc", negative goes 0, -1, -12; value becomes -12 and rest becomes "abc".
bool ParseIntField(std::string_view& rest, int32_t& value) {
  size_t i = 0;
  const bool minus = !rest.empty() && rest[0] == '-';
  if (minus) ++i;
  int64_t negative = 0;
  for (; i < rest.size() && IsDigit(rest[i]); ++i) {
    // Stopping here leaves i on a digit, so atEnd is false and an overflow takes the same failure
    // path as a stray character.
    if (!AddDigit(negative, rest[i])) break;
  }
  const bool atEnd = i == rest.size() || rest[i] == ',';
  // 2147483648 without a minus passes AddDigit as a negative, but has no positive 32-bit
  // counterpart.
  if (!atEnd || (!minus && negative == std::numeric_limits<int32_t>::min())) {
    SkipField(rest);
    return false;
  }
  rest.remove_prefix(i < rest.size() ? i + 1 : i);
  value = static_cast<int32_t>(minus ? negative : -negative);
  return true;
}

std::string_view SkipField(std::string_view& rest) {
  const size_t comma = rest.find(',');
  // Without a comma the count is npos, which substr cuts down to everything left.
  const std::string_view field = rest.substr(0, comma);
  rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
  return field;
}

bool SameField(std::string_view field, std::string_view word) { return field == word; }

// For "(eval 12)[a.pl:3]" number is 12 and inner is "a.pl:3". Both are written after the last
// check, so a false result leaves them untouched.
bool ParseEvalName(std::string_view name, int32_t& number, std::string_view& inner) {
  constexpr std::string_view kPrefix = "(eval";
  if (name.size() < 5 || name.substr(0, kPrefix.size()) != kPrefix) return false;
  size_t i = kPrefix.size();
  while (i < name.size() && name[i] == ' ') ++i;
  const size_t digits = i;
  int64_t negative = 0;
  for (; i < name.size() && IsDigit(name[i]); ++i) {
    if (!AddDigit(negative, name[i])) return false;
  }
  if (i == digits || i == name.size() || name[i] != ')') return false;
  if (negative == std::numeric_limits<int32_t>::min()) return false;
  const std::string_view place = name.substr(i + 1);
  if (place.size() < 2 || place.front() != '[' || place.back() != ']') return false;
  number = static_cast<int32_t>(-negative);
  inner = place.substr(1, place.size() - 2);
  return true;
}

}  // namespace qm
