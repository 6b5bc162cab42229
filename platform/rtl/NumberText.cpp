/*
 * Turns integers, floating-point numbers, money and dates into text and back without consulting
 * the process locale. The readers trim blanks and tabs first and return false on text they cannot
 * read. Both integer widths share one template. Date text is split into parts by the digit and
 * time helpers, and EncodeDateTime then decides whether those parts are accepted.
 */
#include "platform/rtl/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace qm {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Folds only the letters a to z; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Takes off the sign, then the base prefix, and parses the magnitude as unsigned, so that the
// lowest negative value fits before the sign is put back. The result is written only on success.
template <class Int>
bool ParseInteger(std::string_view text, Int& result) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  using Unsigned = std::make_unsigned_t<Int>;
  Unsigned magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Parsing must reach the end of the text, so "12a" fails, as does a magnitude too large for the
  // type.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // One more is allowed below zero: for 32 bits the limit is 2147483647, or 2147483648 after a
  // minus sign.
  const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
  // Hexadecimal text may spell a negative value by its bits, as the class library allows.
  if (base == 16 && !negative) {
    // For 32 bits, "$FFFFFFFF" gives -1.
    result = static_cast<Int>(magnitude);
    return true;
  }
  if (magnitude > limit) return false;
  // Negating in the unsigned type avoids signed overflow at the lowest value, where 2147483648
  // becomes -2147483648.
  result = negative ? static_cast<Int>(Unsigned(0) - magnitude) : static_cast<Int>(magnitude);
  return true;
}

// Reads up to maxDigits digits and moves pos past them; -1 means there were none. Stopping at the
// limit is not a failure here: with a limit of 2, "123:00" leaves pos at the "3", and the caller
// refuses it for not being a colon.
int ParseDigits(std::string_view text, size_t& pos, int maxDigits) {
  int value = 0, digits = 0;
  while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits == 0 ? -1 : value;
}

// "H:MM[:SS[.zzz]]" from pos to the end.
bool ParseTime(std::string_view text, size_t pos, TDateTimeParts& parts) {
  parts.hour = ParseDigits(text, pos, 2);
  if (parts.hour < 0 || pos >= text.size() || text[pos] != ':') return false;
  ++pos;
  parts.minute = ParseDigits(text, pos, 2);
  if (parts.minute < 0) return false;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    parts.second = ParseDigits(text, pos, 2);
    if (parts.second < 0) return false;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
      ++pos;
      const size_t start = pos;
      int ms = ParseDigits(text, pos, 3);
      if (ms < 0) return false;
      // Pads a short fraction to thousandths: ".5" is read as 5 with one digit and becomes 500.
      for (size_t n = pos - start; n < 3; ++n) ms *= 10;
      parts.millisecond = ms;
    }
  }
  // A fourth fraction digit, or other leftover text, keeps pos short of the end and fails.
  return pos == text.size();
}

}  // namespace

std::string IntToText(int64_t value) { return std::to_string(value); }

bool TextToInt32(std::string_view text, int32_t& result) { return ParseInteger(text, result); }
bool TextToInt64(std::string_view text, int64_t& result) { return ParseInteger(text, result); }

std::string FloatToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

bool TextToFloat(std::string_view text, double& result) {
  text = Trim(text);
  if (EqualsNoCase(text, "NAN")) {
    result = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (EqualsNoCase(text, "INF") || EqualsNoCase(text, "+INF") || EqualsNoCase(text, "-INF")) {
    result = text.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  std::string copy(text);
  // from_chars accepts a minus sign but no plus.
  if (!copy.empty() && copy.front() == '+') copy.erase(0, 1);
  // A decimal comma comes from a locale that writes it; the C form never has one.
  if (copy.find('.') == std::string::npos)
    for (char& c : copy)
      if (c == ',') c = '.';
  if (copy.empty()) return false;
  const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), result);
  return error == std::errc() && end == copy.data() + copy.size();
}

std::string CurrencyToText(TCurrency value) {
  const bool negative = value.scaled < 0;
  // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value.scaled) : static_cast<uint64_t>(value.scaled);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / TCurrency::kScale);
  uint64_t fraction = magnitude % TCurrency::kScale;
  if (fraction != 0) {
    char digits[8];
    // The leading zeros must stay: a fraction of 500 becomes "0500" and, without its trailing
    // zeros, "05".
    std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
    std::string tail(digits);
    while (tail.back() == '0') tail.pop_back();
    text += "." + tail;
  }
  return text;
}

bool TextToCurrency(std::string_view text, TCurrency& result) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  size_t separator = text.find('.');
  if (separator == std::string_view::npos) separator = text.find(',');
  const std::string_view whole = text.substr(0, separator);
  const std::string_view fraction = separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
  if (whole.empty() && fraction.empty()) return false;
  constexpr uint64_t kMaxMagnitude = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  uint64_t magnitude = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    // Up to this bound, ten times the magnitude plus a digit of 9 cannot pass the maximum.
    if (magnitude > (kMaxMagnitude - 9) / 10) return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  }
  // Tested before multiplying, so that the scaled value cannot overflow.
  if (magnitude > kMaxMagnitude / TCurrency::kScale) return false;
  magnitude *= TCurrency::kScale;
  uint64_t scale = TCurrency::kScale / 10;
  bool roundUp = false;
  // Each of the first four decimals adds its digit times a shrinking scale, and the fifth only
  // decides rounding. Later ones must still be digits but change nothing: 1.23456 and 1.234561
  // both give 1.2346.
  for (size_t i = 0; i < fraction.size(); ++i) {
    const char c = fraction[i];
    if (c < '0' || c > '9') return false;
    if (scale > 0) {
      magnitude += static_cast<uint64_t>(c - '0') * scale;
      scale /= 10;
    } else if (i == 4) {
      roundUp = c >= '5';  // the fifth decimal rounds half away from zero
    }
  }
  if (roundUp) ++magnitude;
  if (magnitude > kMaxMagnitude) return false;
  result.scaled = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

std::string DateTimeToText(TDateTime value) {
  TDateTimeParts p;
  // A value that cannot be decoded is written as its plain number.
  if (!DecodeDateTime(value, p)) return FloatToText(value.value);
  char buffer[64];
  std::string text;
  const bool hasTime = p.hour || p.minute || p.second || p.millisecond;
  // A zero whole part marks a bare time of day, so its date is left out. At midnight the date is
  // written after all, or the text would be empty.
  if (std::trunc(value.value) != 0 || !hasTime) {
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", p.year, p.month, p.day);
    text = buffer;
  }
  if (hasTime) {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    if (!text.empty()) text += ' ';
    text += buffer;
    if (p.millisecond) {
      std::snprintf(buffer, sizeof buffer, ".%03d", p.millisecond);
      text += buffer;
    }
  }
  return text;
}

bool TextToDateTime(std::string_view text, TDateTime& result) {
  text = Trim(text);
  TDateTimeParts parts;
  // A colon before the first date separator also means time only, since the dot in "09:05:00.250"
  // belongs to the milliseconds.
  if (text.find_first_of("/-.") == std::string_view::npos || text.find(':') < text.find_first_of("/-.")) {
    parts = TDateTimeParts{};  // a bare time of day
    return ParseTime(text, 0, parts) && EncodeDateTime(parts, result);
  }
  size_t pos = 0;
  int numbers[3];
  size_t digits[3];
  char separator = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t start = pos;
    numbers[i] = ParseDigits(text, pos, 4);
    digits[i] = pos - start;
    if (numbers[i] < 0) return false;
    if (i < 2) {
      if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-' && text[pos] != '.')) return false;
      separator = text[pos];
      ++pos;
    }
  }
  // Text with four digits at neither end is taken as year first too: 26/12/12 gives year 26.
  if (digits[0] == 4 || digits[2] != 4) {  // year first, the C and Japanese order
    parts.year = numbers[0], parts.month = numbers[1], parts.day = numbers[2];
  } else if (separator == '.' || numbers[0] > 12) {  // day first, as in 12.12.2026
    parts.day = numbers[0], parts.month = numbers[1], parts.year = numbers[2];
  } else {  // month first
    // So 03/04/2026 is March 4, while 13/04/2026 and 03.04.2026 put the day first.
    parts.month = numbers[0], parts.day = numbers[1], parts.year = numbers[2];
  }
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return false;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) ++pos;
    if (!ParseTime(text, pos, parts)) return false;
  }
  return EncodeDateTime(parts, result);
}

}  // namespace qm
