// Perl matches, substitutions and transliterations.
#include "perl/highlight/PerlPatternParsers.h"

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

namespace {

// A quote-like operator's letter starts it only as a word of its own.
bool MayStartOperator(char16_t previous) { return !IsGlued(previous) && previous != u'-'; }

// The exact complement of the test in Check, so a character blocked here is one that Check would
// refuse anyway.
void AddOperatorBlockers(TUnitSet& previous) {
  previous.AddWhere([](char16_t ch) { return !MayStartOperator(ch); });
}

// Word characters cannot delimit: in my, the y after m makes OpenAt cancel, and the word is left
// to other parsers.
bool IsDelimiter(char16_t ch) { return IsPrintable(ch) && !IsWordChar(ch); }

}  // namespace

// The letter m is only a candidate; the character after it decides in OpenAt.
TCheckResult TPerlMatch::Check(char16_t ch) {
  if (Length() == 0) {
    if (ch == u'm' && MayStartOperator(PrevChar())) CountChar();
    return TCheckResult::None;
  }
  return OpenAt(ch);
}

TCheckResult TPerlMatch::OpenAt(char16_t ch) {
  if (IsDelimiter(ch)) {
    // The delimiter is not opened here: IsEnd receives the claiming character first and begins the
    // body with it.
    phase_ = TPhase::Delimiter;
    return TCheckResult::Claimed;
  }
  CancelToken();
  return TCheckResult::None;
}

// For m{a}gi; the { begins the body, a stays inside, } closes it, g and i pass as modifiers, and
// the ; ends the token without belonging to it. A line end does not end the body, so a match can
// span lines.
bool TPerlMatch::IsEnd(char16_t ch) {
  switch (phase_) {
    case TPhase::Delimiter:
      body_.Begin(ch);
      phase_ = TPhase::Body;
      return false;
    case TPhase::Body:
      if (body_.Closes(ch)) phase_ = TPhase::Modifiers;
      return false;
    case TPhase::Modifiers:
      return !IsLowercase(ch);
  }
  return true;
}

void TPerlMatch::AddStartBlockers(TUnitSet& previous) const { AddOperatorBlockers(previous); }

int32_t TPerlMatch::TakeRun(const char16_t* text, int32_t count) {
  // Only the body can be taken in runs. The delimiter and the modifiers must go through IsEnd one
  // by one, since each may change the phase or end the token.
  return phase_ == TPhase::Body ? body_.TakeRun(text, count) : 0;
}

void TPerlEscapeMatch::AddStartUnits(TUnitSet& units) const {
  units.Add(u'/');
  units.Add(u'?');
}

void TPerlEscapeMatch::AddStartBlockers(TUnitSet& previous) const { previous.AddWhere(IsGlued); }

TCheckResult TPerlEscapeMatch::Check(char16_t ch) {
  if ((ch != u'/' && ch != u'?') || IsGlued(PrevChar())) return TCheckResult::None;
  // No letter comes before the delimiter, so the token starts at this very character, which is
  // also the one that claims it.
  MarkStart();
  return OpenAt(ch);
}

TCheckResult TPerlSwap::Check(char16_t ch) {
  if (Length() == 0) {
    if ((ch == u's' || ch == u'y') && MayStartOperator(PrevChar())) CountChar();
    return TCheckResult::None;
  }
  return OpenAt(ch);
}

TCheckResult TPerlSwap::OpenAt(char16_t ch) {
  if (IsDelimiter(ch)) {
    phase_ = TPhase::Delimiter;
    return TCheckResult::Claimed;
  }
  CancelToken();
  return TCheckResult::None;
}

// For s{a} {b}g the phases run Delimiter, First, Between, Second, Modifiers; for s/a/b/g Between
// is skipped.
bool TPerlSwap::IsEnd(char16_t ch) {
  switch (phase_) {
    case TPhase::Delimiter:
      first_.Begin(ch);
      phase_ = TPhase::First;
      return false;
    case TPhase::First:
      if (!first_.Closes(ch)) return false;
      if (first_.Bracketing()) {
        phase_ = TPhase::Between;
      } else {
        // s/a/b/: the first part's closing delimiter opens the second.
        second_.Begin(first_.Open());
        phase_ = TPhase::Second;
      }
      return false;
    case TPhase::Between:
      // s{a} {b}: blanks, line ends included, may stand between bracketed parts.
      if (IsBlank(ch) || IsLineEnd(ch)) return false;
      // Without a second delimiter the token ends after its first part: s{a}b stops at the b.
      if (!IsDelimiter(ch)) return true;
      second_.Begin(ch);
      phase_ = TPhase::Second;
      return false;
    case TPhase::Second:
      if (second_.Closes(ch)) phase_ = TPhase::Modifiers;
      return false;
    case TPhase::Modifiers:
      return !IsLowercase(ch);
  }
  return true;
}

void TPerlSwap::AddStartUnits(TUnitSet& units) const {
  units.Add(u's');
  units.Add(u'y');
}

void TPerlSwap::AddStartBlockers(TUnitSet& previous) const { AddOperatorBlockers(previous); }

// Between takes no run, as each of its characters may open the second part or end the token.
int32_t TPerlSwap::TakeRun(const char16_t* text, int32_t count) {
  if (phase_ == TPhase::First) return first_.TakeRun(text, count);
  if (phase_ == TPhase::Second) return second_.TakeRun(text, count);
  return 0;
}

// Two letters must be counted before the delimiter is looked at: t, then r, while any other second
// character cancels. From OpenAt on, the base class reads both parts as for s and y.
TCheckResult TPerlTrans::Check(char16_t ch) {
  switch (Length()) {
    case 0:
      if (ch == u't' && MayStartOperator(PrevChar())) CountChar();
      return TCheckResult::None;
    case 1:
      if (ch == u'r') {
        CountChar();
      } else {
        CancelToken();
      }
      return TCheckResult::None;
    default:
      return OpenAt(ch);
  }
}

// Read on from a row start: the phase and the delimited parts.
bool TPerlMatch::SaveClaim(TClaimState& state) const {
  state = {};
  // The phase is stored as its number, so save and restore must agree on the order of TPhase.
  state.Words[0] = static_cast<uint32_t>(phase_);
  body_.Save(&state.Words[1]);
  return true;
}

void TPerlMatch::RestoreClaim(const TClaimState& state) {
  phase_ = static_cast<TPhase>(state.Words[0]);
  body_.Restore(&state.Words[1]);
}

bool TPerlSwap::SaveClaim(TClaimState& state) const {
  state = {};
  state.Words[0] = static_cast<uint32_t>(phase_);
  first_.Save(&state.Words[1]);
  // The first part has words 1 and 2 and the second starts at 3, so a delimited body may save at
  // most two words before the parts overlap. RestoreClaim must read from the same places.
  second_.Save(&state.Words[3]);
  return true;
}

void TPerlSwap::RestoreClaim(const TClaimState& state) {
  phase_ = static_cast<TPhase>(state.Words[0]);
  first_.Restore(&state.Words[1]);
  second_.Restore(&state.Words[3]);
}

}  // namespace qm
