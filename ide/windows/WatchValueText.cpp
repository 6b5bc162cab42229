/*
 * Builds the picture index and text for a debugger value. FormatWatchValue first settles the
 * states that have no value, then the hex and byte-dump formats, and last the plain display by
 * kind. The hex format works on the raw text and the dump on the raw bytes, while the plain
 * display uses the decoded strings. A value that does not suit the chosen format becomes the
 * common error text and picture.
 */
#include "ide/windows/WatchValueText.h"

#include <cstdio>
#include <optional>

#include "platform/rtl/Utf.h"
#include "resources/UtilityTexts.h"

namespace qm {
namespace {

int32_t ImageIndexOf(TWatchResultState kind) {
  switch (kind) {
    case TWatchResultState::Undefined: return kWatchImageError;
    case TWatchResultState::Scalar: return kWatchImageScalar;
    case TWatchResultState::Array: return kWatchImageArray;
    case TWatchResultState::Hash: return kWatchImageHash;
    // States without a picture of their own start at -1; FormatWatchValue replaces that for a
    // value that is not available.
    default: return -1;
  }
}

// A decimal integer with an optional sign as "0x" and 8 hexadecimal digits when it fits 32 bits
// (negatives in two's complement), 16 when it fits 64 bits; nothing for any other text.
std::optional<std::string> HexIntegerText(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tests for overflow before multiplying: 18446744073709551615 still passes, while a last digit
    // of 6 would exceed 64 bits and is refused.
    if (magnitude > (UINT64_MAX - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  char buffer[24];
  if (negative) {
    // -1 gives 0xFFFFFFFF and -2147483648 gives 0x80000000; one lower, -2147483649, needs the long
    // form 0xFFFFFFFF7FFFFFFF. Subtracting from an unsigned zero wraps around by definition, which
    // yields the two's complement without signed overflow.
    if (magnitude <= 0x80000000ull) {
      std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(0u - static_cast<uint32_t>(magnitude)));
    } else if (magnitude <= 0x8000000000000000ull) {
      std::snprintf(buffer, sizeof buffer, "0x%016llX", static_cast<unsigned long long>(0ull - magnitude));
    } else {
      return std::nullopt;
    }
  } else if (magnitude <= 0xFFFFFFFFull) {
    // Positive numbers use all 32 bits before the long form starts, so 4294967295 also shows as
    // 0xFFFFFFFF, the same text as -1.
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(magnitude));
  } else {
    std::snprintf(buffer, sizeof buffer, "0x%016llX", static_cast<unsigned long long>(magnitude));
  }
  return std::string(buffer);
}

void AppendQuoted(std::u16string& out, const std::u16string& item) {
  out += u'\'';
  out += item;
  out += u'\'';
}

TWatchValueText Error() { return {kWatchImageError, kTextValueError}; }

}  // namespace

TWatchValueText FormatWatchValue(TWatchResultState kind, std::string_view text, std::u16string_view wideText,
                                 int32_t format, std::span<const std::u16string> items) {
  TWatchValueText result{ImageIndexOf(kind), {}};
  // These states return before the format is looked at, so a hex or dump setting cannot turn an
  // undefined value or Perl's reason into the general error text.
  if (kind == TWatchResultState::None) return result;
  if (kind == TWatchResultState::Undefined) {
    result.Display = kTextUndefinedValue;
    return result;
  }
  if (kind == TWatchResultState::NotAvailable) {
    // Perl's reason where it gave one: a watch typed wrong must not just show nothing.
    result.ImageIndex = kWatchImageError;
    result.Display = wideText.empty() ? std::u16string(kTextValueNotAvailable) : std::u16string(wideText);
    return result;
  }
  const bool scalar = kind == TWatchResultState::Scalar;
  if (format == kWatchFormatHex) {
    // Arrays and hashes, and scalars such as "3.5" or an empty text, yield no number and end as
    // the error.
    const std::optional<std::string> hex = scalar ? HexIntegerText(text) : std::nullopt;
    if (!hex) return Error();
    result.Display = Utf8ToUtf16(*hex);
    return result;
  }
  if (format == kWatchFormatByteDump) {
    if (!scalar) return Error();
    // The dump takes the undecoded bytes, so it shows what the value holds even where decoding
    // would have changed it.
    result.Display = Utf8ToUtf16(HexDumpText(text));
    return result;
  }
  switch (kind) {
    case TWatchResultState::Scalar: result.Display = wideText; break;
    case TWatchResultState::Array:
      result.Display = u"(";
      for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) result.Display += u", ";
        AppendQuoted(result.Display, items[i]);
      }
      result.Display += u')';
      break;
    case TWatchResultState::Hash:
      // The items come from the debugged program's side: a key without its value is malformed.
      if (items.size() % 2 != 0) return Error();
      // The items "a", "1", "b", "2" become ('a' => '1', 'b' => '2'). The even count checked above
      // keeps the access to i + 1 in range.
      result.Display = u"(";
      for (size_t i = 0; i < items.size(); i += 2) {
        if (i > 0) result.Display += u", ";
        AppendQuoted(result.Display, items[i]);
        result.Display += u" => ";
        AppendQuoted(result.Display, items[i + 1]);
      }
      result.Display += u')';
      break;
    default: result.Display = Utf8ToUtf16(text); break;
  }
  return result;
}

std::string HexDumpText(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string dump;
  // Two digits and a blank per byte; this is one more than needed, as no blank follows the last
  // byte.
  dump.reserve(bytes.size() * 3);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) dump += ' ';
    // A plain char may be signed, and a byte from 0x80 up would then give a negative index into
    // the digits. The bytes of "A" and a line feed give "41 0A".
    const auto byte = static_cast<unsigned char>(bytes[i]);
    dump += kDigits[byte >> 4];
    dump += kDigits[byte & 0xF];
  }
  return dump;
}

}  // namespace qm
