#include "perl/symbols/PerlSymIndication.h"

#include "perl/symbols/PerlSymChars.h"

namespace qm {

using namespace perlsym;

bool TPerlSymIndication::StartTest(char16_t ch) {
  if (!Open) {
    if (!IsNameChar(PrevChar()) && IsNameOrSeparator(ch)) {
      Begin();
      // A name part that begins with a letter goes on with digits from its second unit (x1).
      wordState_ = IsNameStart(ch) ? 1 : 0;
      // Counted per word: a qualified word must not make every later word qualified.
      packageParts_ = 0;
      firstUnit_ = true;
    }
    return false;
  }
  if (WordStep(ch)) {
    // Taken at a separator, so that the operator ":" cannot claim the text first.
    return ch == u':' || ch == u'\'';
  }
  if (PrevChar() == u':' && Length == 1) {  // a lone ":"
    Stop();
    return false;
  }
  // Accepted here, the continue test steps the same unit again and ends the word before it.
  firstUnit_ = false;
  return true;
}

bool TPerlSymIndication::ContinueTest(char16_t ch) {
  if (firstUnit_) {
    firstUnit_ = false;
    return false;
  }
  return !WordStep(ch);
}

bool TPerlSymIndication::EndTest() {
  if (Length == 0 || (PrevChar() == u':' && Length <= 1)) return false;
  EndWord();
  return true;
}

void TPerlSymIndication::Reset() {
  TBufToken::Reset();
  firstUnit_ = true;
}

bool TPerlSymIndication::IsSeparatingApostrophe(char16_t ch) const {
  return ch == u'\'' && PrevChar() != u'\'' && PrevChar() != u':';
}

bool TPerlSymIndication::WordStep(char16_t ch) {
  switch (wordState_) {
    case 0:  // a name part begins after a separator: no digit there
      if (IsNameStart(ch)) {
        wordState_ = 1;
        return true;
      }
      break;
    case 1:
      if (IsNameChar(ch)) return true;
      break;
    case 2:
      if (ch == u':') {
        wordState_ = 0;
        ++packageParts_;
        return true;
      }
      return EndWord();
    default:  // 3
      if (IsNameStart(ch)) {
        wordState_ = 1;
        ++packageParts_;
        return true;
      }
      return EndWord();
  }
  if (ch == u':') {
    wordState_ = 2;
    return true;
  }
  if (IsSeparatingApostrophe(ch)) {
    wordState_ = 3;
    return true;
  }
  return EndWord();
}

bool TPerlSymIndication::EndWord() {
  if (packageParts_ > 0)
    SetKind(1);
  else if (PrevChar() == u':')
    SetKind(2);
  else if (PrevChar() == u'_' && Length == 1)
    SetKind(3);
  return false;
}

}  // namespace qm
