// The style of each Perl token ID.
#include "perl/highlight/PerlStyle.h"

#include <array>

#include "perl/highlight/PerlTokenIds.h"

namespace qm {

namespace {

using enum TPerlStyle;

// Maps token IDs to highlighting styles through a table built at compile time, and styles plain
// text by character instead. Entries not assigned here keep the zero value, psSymbol. No ID is
// given psFormat, psWhiteSpace or psInvalidChar; the last two come from PerlCharStyle.
constexpr std::array<TPerlStyle, kPerlTokenIdCount + 1> MakeStyles() {
  std::array<TPerlStyle, kPerlTokenIdCount + 1> styles{};  // psSymbol
  styles[kPerlCommentA] = psComment;
  styles[kPerlCommentB] = psComment;
  styles[kPerlHereDoc] = psHereDoc;
  styles[kPerlIndicationFunc] = psIdentifier;
  styles[kPerlAmpersandCall] = psIdentifier;
  styles[kPerlSubIndication] = psIdentifier;
  styles[kPerlIndication] = psIdentifier;
  // The six keyword IDs are consecutive: kinds 0 to 2 are styled as built-in functions, 3 to 5 as
  // reserved words further down.
  for (TTokenId kind = 0; kind < 3; ++kind) styles[kPerlKeywords + kind] = psBuiltinFunction;
  styles[kPerlFormat] = psBuiltinFunction;
  styles[kPerlMatch] = psPatternMatch;
  styles[kPerlSwap] = psPatternMatch;
  styles[kPerlTrans] = psPatternMatch;
  styles[kPerlEscapeMatch] = psPatternMatch;
  styles[kPerlFileTest] = psFileTest;
  styles[kPerlNumber] = psNumber;
  for (TTokenId kind = 3; kind < 6; ++kind) styles[kPerlKeywords + kind] = psReservedWord;
  styles[kPerlSub] = psReservedWord;
  styles[kPerlEscapeSub] = psReservedWord;
  styles[kPerlSpecialVariable] = psSpecialVariable;
  styles[kPerlString] = psString;
  styles[kPerlStringQuot] = psString;
  styles[kPerlVariable] = psVariable;
  return styles;
}

constexpr std::array<TPerlStyle, kPerlTokenIdCount + 1> kStyles = MakeStyles();

}  // namespace

// The table has one entry more than kPerlTokenIdCount, so an ID equal to that count is still
// looked up.
TPerlStyle PerlTokenStyle(TTokenId id) { return id < kStyles.size() ? kStyles[id] : psSymbol; }

TPerlStyle PerlCharStyle(char16_t ch) {
  if (ch == u'\t' || ch == u' ') return psWhiteSpace;
  return IsPerlInvalidChar(ch) ? psInvalidChar : psSymbol;
}

}  // namespace qm
