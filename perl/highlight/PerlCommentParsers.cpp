// Perl comments and POD blocks.
#include "perl/highlight/PerlCommentParsers.h"

#include <string_view>

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

TCheckResult TPerlCommentA::Check(char16_t ch) {
  if (Length() > 0) return TCheckResult::Claimed;
  // "\#" and "$#" are no comments.
  if (ch == u'#' && PrevChar() != u'\\' && PrevChar() != u'$') CountChar();
  return TCheckResult::None;
}

bool TPerlCommentA::IsEnd(char16_t ch) { return IsLineEnd(ch); }

TCheckResult TPerlCommentA::CheckEnd() { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

TCheckResult TPerlCommentB::Check(char16_t ch) {
  if (Length() == 0) {
    if (ch == u'=' && IsLineStart(PrevChar())) CountChar();
    return TCheckResult::None;
  }
  if (IsLetter(ch)) {
    cutMatched_ = 0;
    return TCheckResult::Claimed;
  }
  CancelToken();
  return TCheckResult::None;
}

bool TPerlCommentB::IsEnd(char16_t ch) {
  static constexpr std::u16string_view kCut = u"=cut";
  if (cutMatched_ == static_cast<int>(kCut.size())) {
    // "=cut" belongs to the block, which ends with it.
    if (IsLineEnd(ch) || IsBlank(ch)) return true;
    cutMatched_ = 0;
  }
  if (cutMatched_ == 0)
    cutMatched_ = ch == u'=' && IsLineStart(PrevChar()) ? 1 : 0;
  else
    cutMatched_ = ch == kCut[static_cast<size_t>(cutMatched_)] ? cutMatched_ + 1 : 0;
  return false;
}

}  // namespace qm
