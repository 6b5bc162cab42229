// Perl variables and special variables.
#include "perl/highlight/PerlVariableParser.h"

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

namespace {

// Recognises a variable one character at a time. Start opens a token at a sigil, AfterSigils
// stacks further sigils or picks the phase for what follows, and Check then works by phase_. A
// character that ends the variable is not counted, so "$ab+" completes at "+" with length 3. Once
// Check has claimed a token, IsEnd decides where it stops; CheckEnd settles a token still open
// when the text runs out.
bool IsSigil(char16_t ch) { return ch == u'\\' || ch == u'$' || ch == u'@' || ch == u'%' || ch == u'*'; }

}  // namespace

void TPerlVariable::AddStartUnits(TUnitSet& units) const { units.AddWhere(IsSigil); }

TCheckResult TPerlVariable::Check(char16_t ch) {
  if (Length() == 0) return Start(ch);
  switch (phase_) {
    case TPhase::Sigils:
      return AfterSigils(ch);
    case TPhase::Name:
      if (IsWordChar(ch)) return Continue(ch, TPhase::Name);
      // Claimed at the first separator, as in "$Foo::Bar" or the older "$Foo'Bar".
      if (ch == u'\'' || ch == u':') return Claim(kVariable, TPhase::PackageName);
      return Recognised(kVariable);
    case TPhase::Digits:
      if (IsDigit(ch)) return Continue(ch, TPhase::Digits);
      return Recognised(kSpecial);
    case TPhase::Caret:
      if (IsCapital(ch)) return Claim(kSpecial, TPhase::CaretLetter);
      return Recognised(kSpecial);
    case TPhase::OneChar:
      return Recognised(kSpecial);
    case TPhase::NameOrSelf:
      // "$_foo" and "$#list" turn into names, while "$_[" completes as the special variable "$_".
      if (IsWordStart(ch)) return Continue(ch, TPhase::Name);
      return Recognised(kSpecial);
    case TPhase::PackageName:
    case TPhase::CaretLetter:
      break;
  }
  return TCheckResult::None;
}

void TPerlVariable::AddRunUnits(TUnitSet& units) const { units.AddWhere(IsWordChar); }

// Counts the leading characters Check would accept without changing phase: after "$n", the text
// "ame+1" gives 3. It must agree with the Name and Digits cases there.
int32_t TPerlVariable::CandidateRun(const char16_t* text, int32_t count) const {
  if (Length() == 0) return 0;
  // A name goes on over word characters and $12 over digits, the phase staying as it is.
  bool (*const continues)(char16_t) =
      phase_ == TPhase::Name ? IsWordChar : phase_ == TPhase::Digits ? IsDigit : nullptr;
  if (continues == nullptr) return 0;
  int32_t run = 0;
  while (run < count && continues(text[run])) ++run;
  return run;
}

bool TPerlVariable::IsEnd(char16_t ch) {
  if (phase_ == TPhase::CaretLetter) {
    // The phase change makes this exemption apply once; the next character gets the ordinary test.
    phase_ = TPhase::OneChar;
    return false;  // the capital itself
  }
  return !IsIdentChar(ch);
}

TCheckResult TPerlVariable::Claim(int32_t kind, TPhase phase) {
  SetKind(kind);
  phase_ = phase;
  return TCheckResult::Claimed;
}

TCheckResult TPerlVariable::Start(char16_t ch) {
  // The second "*" of "**" opens nothing, which leaves the power operator alone.
  if (IsSigil(ch) && PrevChar() != u'*') {
    phase_ = TPhase::Sigils;
    sigils_ = 1;
    last_ = ch;
    beforeLast_ = 0;
    CountChar();
  }
  return TCheckResult::None;
}

TCheckResult TPerlVariable::Continue(char16_t /*ch*/, TPhase phase) {
  phase_ = phase;
  CountChar();
  return TCheckResult::None;
}

TCheckResult TPerlVariable::AfterSigils(char16_t ch) {
  const bool afterDollar = last_ == u'$';
  // $$x, @$x, \$x; and @ % * \ stacked after $ or \.
  if (ch == u'$' || ((ch == u'@' || ch == u'%' || ch == u'*' || ch == u'\\') && (afterDollar || last_ == u'\\'))) {
    // Kept for SigilsAlone: "$$" has "$" here and is special, while "\$" has "\" and is a plain
    // variable.
    beforeLast_ = last_;
    last_ = ch;
    ++sigils_;
    CountChar();
    return TCheckResult::None;
  }
  // Stands before the name rule so that a bare "$_" or "@_" can still end as special.
  if (ch == u'_' && (afterDollar || last_ == u'@')) return Continue(ch, TPhase::NameOrSelf);
  if (IsWordStart(ch)) return Continue(ch, TPhase::Name);
  if (afterDollar) {
    if (IsDigit(ch)) return Continue(ch, TPhase::Digits);
    if (ch == u'^') return Continue(ch, TPhase::Caret);
    if (ch == u'#') return Continue(ch, TPhase::NameOrSelf);
    // 33 to 96 runs from "!" to the backquote; letters, digits and sigils were handled above. "{"
    // is 123, so the "$" of "${name}" falls through and stands alone.
    if ((ch >= 33 && ch <= 96) || ch == u'|' || ch == u'~') return Continue(ch, TPhase::OneChar);
  }
  return SigilsAlone(ch);
}

TCheckResult TPerlVariable::SigilsAlone(char16_t ch) {
  if (sigils_ == 1 && (last_ == u'%' || last_ == u'*')) {
    // A lone % or * is an operator unless a block follows: %{...}, *{...}.
    if (ch == u'{') return Recognised(kVariable);
    // The character after the dropped sigil may itself open a variable: in "%@x" the token
    // restarts at "@".
    CancelToken();
    return Start(ch);
  }
  // $$ and $@ are special variables; a lone sigil or \ is a variable token of its own.
  return Recognised(sigils_ >= 2 && beforeLast_ == u'$' ? kSpecial : kVariable);
}

TCheckResult TPerlVariable::CheckEnd() {
  if (Length() == 0) return TCheckResult::None;
  switch (phase_) {
    case TPhase::Sigils:
      // Zero is neither "{" nor a sigil, so a lone "%" at the end is cancelled and nothing new
      // starts.
      return SigilsAlone(0);
    case TPhase::Name:
      return Recognised(kVariable);
    default:
      return Recognised(kSpecial);
  }
}

TCheckResult TPerlVariable::Recognised(int32_t kind) {
  SetKind(kind);
  return TCheckResult::Complete;
}

}  // namespace qm
