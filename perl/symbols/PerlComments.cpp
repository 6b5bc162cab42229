/*
 * Recognises both comment forms one unit at a time. StartTest opens a candidate at its first unit
 * and accepts it at the next; from then on ContinueTest looks for the end, keeping its progress in
 * cutMatch_.
 */
#include "perl/symbols/PerlComments.h"

#include "perl/symbols/PerlSymChars.h"

namespace qm {

using namespace perlsym;

namespace {

bool AtLineStart(char16_t prev) { return prev == 0 || IsLineEnd(prev); }

}  // namespace

bool TPerlComment::StartTest(char16_t ch) {
  if (Length > 0) return true;
  // "\#" and "$#" are no comments.
  if (ch == u'#' && PrevChar() != u'\\' && PrevChar() != u'$') Begin();
  return false;
}

bool TPerlComment::ContinueTest(char16_t ch) { return IsLineEnd(ch); }

bool TPerlComment2::StartTest(char16_t ch) {
  if (!Open) {
    if (ch == u'=' && AtLineStart(PrevChar())) Begin();
    return false;
  }
  if (IsLetter(ch)) {
    cutMatch_ = 0;
    return true;
  }
  Stop();
  return false;
}

bool TPerlComment2::ContinueTest(char16_t ch) {
  static constexpr char16_t kCut[] = u"=cut";
  switch (cutMatch_) {
    case 0:
      if (ch == u'=' && AtLineStart(PrevChar())) cutMatch_ = 1;
      return false;
    case 1:
    case 2:
    case 3:
      // cutMatch_ is also the position of the next unit expected in kCut. After "=cut" it is 4,
      // and "=cute" then falls back to 0, so the block goes on.
      cutMatch_ = ch == kCut[cutMatch_] ? cutMatch_ + 1 : 0;
      return false;
    default:
      if (IsLineEnd(ch) || IsBlank(ch)) return true;
      cutMatch_ = 0;
      return false;
  }
}

}  // namespace qm
