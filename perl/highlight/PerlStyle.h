// The fifteen highlighting styles of Perl text and the style of each token ID. The colour
// options store one entry per style in this order, so the numbers must not change.
#pragma once

#include <cstdint>

#include "editor/parse/TokenRun.h"

namespace qm {

enum class TPerlStyle : int32_t {
  psSymbol = 0,
  psComment = 1,
  psFormat = 2,
  psHereDoc = 3,
  psIdentifier = 4,
  psBuiltinFunction = 5,
  psPatternMatch = 6,
  psFileTest = 7,
  psNumber = 8,
  psReservedWord = 9,
  psSpecialVariable = 10,
  psString = 11,
  psVariable = 12,
  psWhiteSpace = 13,
  psInvalidChar = 14,
};
inline constexpr int32_t kPerlStyleCount = 15;

// The style of a token ID; psSymbol for plain text, the IDs without a style of their own and IDs
// out of range.
TPerlStyle PerlTokenStyle(TTokenId id);

// The style of a character of plain text (or of a psSymbol token).
TPerlStyle PerlCharStyle(char16_t ch);
// Wide characters in plain text are not Perl; the half-width katakana are let through.
inline bool IsPerlInvalidChar(char16_t ch) { return ch >= 128 && (ch < 0xFF61 || ch > 0xFF9F); }

}  // namespace qm
