/*
 * Cuts the last line out of interpreter output and turns a version number at the start of a text
 * into a display string. The two functions do not call each other: the parser looks at the start
 * only, so a caller with several lines takes the last one first.
 */
#include "ide/dialogs/PerlVersionText.h"

#include <initializer_list>

namespace qm {

namespace {

constexpr size_t kMostMajorDigits = 3;
constexpr size_t kMinorDigits = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the digits, all checked to be digits; at most three of them, so it cannot overflow.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::string PerlProductTextOf(std::string_view output) {
  const size_t point = output.find('.');
  // point is also the number of major digits. "5.036000" gives point 1, major "5" and minor "036",
  // hence "Perl Version 5.36"; "5.03" is one character short and gives an empty text.
  if (point == 0 || point == std::string_view::npos || point > kMostMajorDigits) return {};
  if (output.size() < point + 1 + kMinorDigits) return {};
  const std::string_view major = output.substr(0, point);
  const std::string_view minor = output.substr(point + 1, kMinorDigits);
  for (const std::string_view digits : {major, minor})
    for (const char c : digits)
      if (!IsDigit(c)) return {};
  return "Perl Version " + std::to_string(DigitsValue(major)) + "." + std::to_string(DigitsValue(minor));
}

// The result points into the caller's buffer and must not outlive it.
std::string_view LastPrintedLineOf(std::string_view output) {
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.remove_suffix(1);
  const size_t lineEnd = output.rfind('\n');
  return lineEnd == std::string_view::npos ? output : output.substr(lineEnd + 1);
}

}  // namespace qm
