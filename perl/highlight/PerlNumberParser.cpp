// Perl numbers.
#include "perl/highlight/PerlNumberParser.h"

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

// Recognises decimal and hexadecimal numbers. Check takes the first digit and uses the next
// character to choose the phase; IsEnd is then given that same character and moves through the
// phases until one does not fit. So for "7;" the token is claimed at the ";" and ends there, with
// a length of 1.
TCheckResult TPerlNumber::Check(char16_t ch) {
  if (Length() == 0) {
    // Not within a word, and not $1 or $10 (a special variable); after * % & a digit is a number.
    if (IsDigit(ch) && !IsWordChar(PrevChar()) && PrevChar() != u'$') {
      zero_ = ch == u'0';
      CountChar();
    }
    return TCheckResult::None;
  }
  if (ch == u'x') {
    if (!zero_) {
      CancelToken();
      return TCheckResult::None;
    }
    phase_ = TPhase::HexStart;
  } else {
    phase_ = TPhase::Integer;
  }
  return TCheckResult::Claimed;
}

void TPerlNumber::AddStartUnits(TUnitSet& units) const { units.AddWhere(IsDigit); }

void TPerlNumber::AddStartBlockers(TUnitSet& previous) const {
  previous.AddWhere([](char16_t ch) { return IsWordChar(ch) || ch == u'$'; });
}

// For 1.5e-3 the "." leads to Fraction, the "e" to ExponentStart, the "-" to ExponentSign and the
// "3" to Exponent, where only digits go on.
bool TPerlNumber::IsEnd(char16_t ch) {
  const bool exponentMark = ch == u'e' || ch == u'E';
  switch (phase_) {
    case TPhase::HexStart:  // the x of 0x
      phase_ = TPhase::Hex;
      return false;
    case TPhase::Hex:
      return !IsHexDigit(ch) && ch != u'_';
    case TPhase::Integer:
      if (ch == u'.')
        phase_ = TPhase::Fraction;
      else if (exponentMark)
        phase_ = TPhase::ExponentStart;
      else
        return !IsDigit(ch) && ch != u'_';
      return false;
    case TPhase::Fraction:
      if (exponentMark) {
        phase_ = TPhase::ExponentStart;
        return false;
      }
      return !IsDigit(ch) && ch != u'_';
    case TPhase::ExponentStart:
      if (ch == u'+' || ch == u'-') {
        phase_ = TPhase::ExponentSign;
        return false;
      }
      // Without a sign the exponent's first digit is handled just as after one. A second sign ends
      // the number.
      [[fallthrough]];
    case TPhase::ExponentSign:
      if (!IsDigit(ch)) return true;
      phase_ = TPhase::Exponent;
      return false;
    case TPhase::Exponent:
      return !IsDigit(ch);
  }
  return true;
}

// Needed when a single digit is the document's last character, as Check claims only at the second.
TCheckResult TPerlNumber::CheckEnd() { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

}  // namespace qm
