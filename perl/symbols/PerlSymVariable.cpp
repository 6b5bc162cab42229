/*
 * Recognises a variable from its sigil on, with VarStep as the state machine behind both tests.
 * The start test opens at a sigil and accepts once the next unit fits; the continue test skips
 * that unit, then steps until CloseVar or a final state ends the variable and settles its kind.
 * MarkSpecial and MarkAmp compare with the unit before, so they must run while PrevChar is still
 * the sigil.
 */
#include "perl/symbols/PerlSymVariable.h"

#include "perl/symbols/PerlSymChars.h"

namespace qm {

using namespace perlsym;

bool TPerlSymVariable::StartTest(char16_t ch) {
  if (!Open) {
    if (IsSigil(ch)) Begin();
    return false;
  }
  const bool goesOn = VarStep(ch);
  if (goesOn) started_ = true;
  return goesOn;
}

bool TPerlSymVariable::ContinueTest(char16_t ch) {
  if (firstUnit_) {
    firstUnit_ = false;
    return false;
  }
  return !VarStep(ch);
}

void TPerlSymVariable::Reset() {
  TBufToken::Reset();
  Restart();
}

// Clears the state at each opening, so that flags from an earlier attempt, such as one ended by
// Stop, do not colour this variable.
void TPerlSymVariable::Begin() {
  TBufToken::Begin();
  Restart();
}

void TPerlSymVariable::Restart() {
  firstUnit_ = true;
  varState_ = 0;
  special_ = false;
  afterAmp_ = false;
  started_ = false;
}

bool TPerlSymVariable::IsSeparatingApostrophe(char16_t ch) const {
  const char16_t prev = PrevChar();
  return ch == u'\'' && prev != u'\'' && prev != u':' && prev != u'\\';
}

void TPerlSymVariable::MarkSpecial(char16_t ch) {
  const char16_t prev = PrevChar();
  special_ = (prev == u'$' && IsPunct(ch)) || (prev == u'@' && ch == u'_');
}

void TPerlSymVariable::MarkAmp() { afterAmp_ = PrevChar() == u'&'; }

bool TPerlSymVariable::VarStep(char16_t ch) {
  const char16_t prev = PrevChar();
  switch (varState_) {
    case 0:
      // "&" is kept out of runs, so "&&" is not taken for a variable and stays free for the
      // operator.
      if (IsSigil(ch) && ch == prev && ch != u'&') {  // a run such as $$
        MarkSpecial(ch);
        return true;
      }
      if (IsNameStart(ch) || ch == u':' || IsSeparatingApostrophe(ch)) {
        varState_ = IsNameStart(ch) ? 2 : ch == u':' ? 3 : 4;
        MarkSpecial(ch);
        MarkAmp();
        return true;
      }
      // Only the sigil of ${name} becomes the token. With firstUnit_ cleared, the continue test
      // steps the "{" at once, and state 8 ends the variable before it.
      if (ch == u'{' && (prev == u'$' || prev == u'%' || prev == u'&' || prev == u'*' || prev == u'@')) {
        varState_ = 8;
        firstUnit_ = false;
        MarkAmp();
        return true;
      }
      return CloseVar(ch);
    case 1:
      if (IsNameStart(ch)) {
        varState_ = 2;
        return true;
      }
      if (ch == u':' || IsSeparatingApostrophe(ch)) {
        varState_ = ch == u':' ? 3 : 4;
        MarkSpecial(ch);
        return true;
      }
      return CloseVar(ch);
    case 2:
      if (IsNameChar(ch)) {
        // A longer name is no punctuation variable: $_ alone gets kind 1, but $_foo loses the mark
        // at "f" and stays kind 0.
        special_ = false;
        return true;
      }
      if (ch == u':' || IsSeparatingApostrophe(ch)) {
        varState_ = ch == u':' ? 3 : 4;
        return true;
      }
      return CloseVar(ch);
    case 3:
      if (ch == u':') {
        varState_ = 1;
        special_ = false;
        return true;
      }
      return CloseVar(ch);
    case 4:
      if (IsNameStart(ch)) {
        varState_ = 2;
        special_ = false;
        return true;
      }
      return CloseVar(ch);
    case 5:
      SetKind(1);
      return false;
    case 6:
      if (IsUpper(ch)) {
        varState_ = 5;
        return true;
      }
      SetKind(1);
      return false;
    // $#list turns into an ordinary variable at the "l", while $# before a blank ends here as a
    // punctuation variable.
    case 7:
      if (IsNameStart(ch) || ch == u':') {
        varState_ = IsNameStart(ch) ? 2 : 3;
        special_ = false;
        return true;
      }
      SetKind(1);
      return false;
    default:  // 8
      MarkAmp();
      SetKind(afterAmp_ ? 2 : 0);
      return false;
  }
}

bool TPerlSymVariable::CloseVar(char16_t ch) {
  const char16_t prev = PrevChar();
  if (special_) {
    MarkSpecial(ch);
    varState_ = 5;
    // The semicolon stays outside in "$$;", where $$ is already complete. For $; itself special_
    // is not yet set, so the later branch takes the ";" as the variable's name.
    if (special_ && prev == u'$' && ch != u';') return true;
    if (special_ && prev == u'^' && IsUpper(ch)) return true;
    firstUnit_ = false;
    SetKind(1);
    return false;
  }
  MarkSpecial(ch);
  if (special_) {
    varState_ = ch == u'^' ? 6 : ch == u'#' ? 7 : 5;
    return true;
  }
  // started_ is set once the start test has accepted, so Stop can only drop a candidate, not a
  // variable already under way.
  if (!started_)
    Stop();  // a lone sigil is no variable
  else if (afterAmp_)
    SetKind(2);
  return false;
}

}  // namespace qm
