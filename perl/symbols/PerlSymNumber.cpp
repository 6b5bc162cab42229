/*
 * Reads a number one unit at a time, with numberState_ carrying over what may follow. The start
 * test opens at a digit and lets the next unit choose between hexadecimal and decimal; the
 * continue test gets that unit again and answers true where the number ends.
 */
#include "perl/symbols/PerlSymNumber.h"

#include "perl/symbols/PerlSymChars.h"

namespace qm {

using namespace perlsym;

bool TPerlSymNumber::StartTest(char16_t ch) {
  if (!Open) {
    // A digit right after a name character is part of the name.
    if (IsDigit(ch) && !IsNameChar(PrevChar())) Begin();
    return false;
  }
  if (ch == u'x') {
    if (PrevChar() == u'0') {
      numberState_ = 1;
      return true;
    }
    Stop();  // 5x3 is a repetition, not a number
    return false;
  }
  numberState_ = 0;
  return true;
}

bool TPerlSymNumber::ContinueTest(char16_t ch) {
  const bool exponentMark = ch == u'e' || ch == u'E';
  switch (numberState_) {
    case 0:
      if (IsDigit(ch) || ch == u'_') return false;
      if (ch == u'.') {
        numberState_ = 3;
        return false;
      }
      if (exponentMark) {
        numberState_ = 4;
        return false;
      }
      return true;
    // The "x" accepted by the start test comes round again here, so it passes unchecked.
    case 1:
      numberState_ = 2;
      return false;
    case 2:
      return !(IsDigit(ch) || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f') || ch == u'_');
    case 3:
      if (IsDigit(ch) || ch == u'_') return false;
      if (exponentMark) {
        numberState_ = 4;
        return false;
      }
      return true;
    // In 1e+5 the "e" leads here and "+" moves on to state 5, where only digits pass.
    case 4:
      if (IsDigit(ch) || ch == u'+' || ch == u'-') {
        numberState_ = 5;
        return false;
      }
      return true;
    default:
      return !IsDigit(ch);
  }
}

}  // namespace qm
