// Perl comments and POD blocks.
#include "perl/highlight/PerlCommentParsers.h"

#include <string_view>

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

// Recognises line comments and POD blocks. In both parsers Check counts the opening character and
// claims the token at the character after it, and from then on IsEnd decides where the token
// stops. TakeRun reports how many units may be taken in bulk, so it must stop at whatever IsEnd
// would react to.
TCheckResult TPerlCommentA::Check(char16_t ch) {
  if (Length() > 0) return TCheckResult::Claimed;
  // "\#" and "$#" are no comments.
  if (ch == u'#' && PrevChar() != u'\\' && PrevChar() != u'$') CountChar();
  return TCheckResult::None;
}

void TPerlCommentA::AddStartBlockers(TUnitSet& previous) const {
  previous.Add(u'\\');
  previous.Add(u'$');
}

bool TPerlCommentA::IsEnd(char16_t ch) { return IsLineEnd(ch); }

int32_t TPerlCommentA::TakeRun(const char16_t* text, int32_t count) {
  int32_t taken = 0;
  while (taken < count && !IsLineEnd(text[taken])) ++taken;
  return taken;
}

// Covers a "#" that is the document's last character, where no further character comes for Check
// to claim at.
TCheckResult TPerlCommentA::CheckEnd() { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

TCheckResult TPerlCommentB::Check(char16_t ch) {
  if (Length() == 0) {
    if (ch == u'=' && IsLineStart(PrevChar())) CountChar();
    return TCheckResult::None;
  }
  if (IsLetter(ch)) {
    // Matching starts with the letter after the opening "=", so a block that opens with "=cut"
    // does not end itself.
    cutMatched_ = 0;
    return TCheckResult::Claimed;
  }
  CancelToken();
  return TCheckResult::None;
}

void TPerlCommentB::AddStartBlockers(TUnitSet& previous) const {
  previous.AddWhere([](char16_t ch) { return !IsLineStart(ch); });
}

bool TPerlCommentB::IsEnd(char16_t ch) {
  static constexpr std::u16string_view kCut = u"=cut";
  if (cutMatched_ == static_cast<int>(kCut.size())) {
    // "=cut" belongs to the block, which ends with it.
    if (IsLineEnd(ch) || IsBlank(ch)) return true;
    // A longer word such as "=cute" is ordinary block text, so matching starts over.
    cutMatched_ = 0;
  }
  if (cutMatched_ == 0)
    cutMatched_ = ch == u'=' && IsLineStart(PrevChar()) ? 1 : 0;
  else
    cutMatched_ = ch == kCut[static_cast<size_t>(cutMatched_)] ? cutMatched_ + 1 : 0;
  return false;
}

int32_t TPerlCommentB::TakeRun(const char16_t* text, int32_t count) {
  // Away from a partly matched "=cut" only an "=" can begin one.
  if (cutMatched_ != 0) return 0;
  int32_t taken = 0;
  while (taken < count && text[taken] != u'=') ++taken;
  return taken;
}

}  // namespace qm
