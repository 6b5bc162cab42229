// The variable and subscript under the mouse, for value hints.
#include "perl/highlight/PerlParamScaner.h"

#include <algorithm>

#include "editor/document/MOXDocument.h"
#include "perl/highlight/PerlParserPackage.h"
#include "perl/highlight/PerlTokenIds.h"

namespace qm {

namespace {

// Walks the document's tokens away from a position: backward to find the variable before a
// bracket, forward to collect the bracket group after a variable. Each scan resets its results and
// the shared length count, points the walker's event at its own handler, and lets that handler end
// the walk through goOn. After a forward walk the recorder judges the collected tokens, and the
// subscript's text is kept only if it passes.
constexpr TTokenId kClosingOffset = 3;  // "[{(" then "]})"

// The closing brackets are at offsets 3 to 5; the semicolon, at 6, is left out.
bool IsClosingBracket(TTokenId id) { return id >= kPerlBlockMark + 3 && id < kPerlBlockMark + 6; }

// ID 0 alone does not mean blank, so the characters decide; an empty text counts as blank.
bool IsBlankPlain(TTokenId id, std::u16string_view text) {
  return id == 0 && std::all_of(text.begin(), text.end(),
                                [](char16_t ch) { return ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u' '; });
}

}  // namespace

TPerlParamScaner::TPerlParamScaner() = default;

bool TPerlParamScaner::HasPerlPackage() const {
  const TMOXDocument* document = walker_.Document();
  return document && dynamic_cast<const TPerlParserPackage*>(document->ParserPackage()) != nullptr;
}

bool TPerlParamScaner::Within(bool& goOn, const TWalkedToken& token) {
  // Counted before the test, so the token that would pass the limit is refused before TextOf
  // copies it. A walk of exactly 4096 is still accepted.
  walked_ += token.Length;
  if (walked_ <= kMaxWalkLength) return true;
  goOn = false;
  return false;
}

std::u16string TPerlParamScaner::TextOf(const TWalkedToken& token) {
  std::u16string text(static_cast<size_t>(token.Length), u'\0');
  const int64_t copied = walker_.Document()->GetText(token.Start, token.End, text.data(), token.Length);
  // A negative or too large count is clamped to the buffer, so a failed read gives an empty or
  // shorter text.
  text.resize(static_cast<size_t>(std::clamp<int64_t>(copied, 0, token.Length)));
  return text;
}

bool TPerlParamScaner::FindBracketVariable(TLinePosition pos) {
  found_ = false;
  walked_ = 0;
  if (!HasPerlPackage()) return false;
  walker_.OnToken = TWalkedTokenEvent::Of<&TPerlParamScaner::BracketToken>(this);
  walker_.WalkBackward(pos);
  return found_;
}

void TPerlParamScaner::BracketToken(TTokenWalker& /*walker*/, bool& goOn, const TWalkedToken& token) {
  if (!Within(goOn, token)) return;
  const TTokenId id = RunTokenId(token.Word);
  if (IsPerlComment(id) || (id == 0 && IsBlankPlain(id, TextOf(token)))) return;
  // The first token that is neither blank nor comment decides: the walk ends here whether or not
  // it is a variable.
  goOn = false;
  if (!TPerlParserPackage::IsVariable(id)) return;
  found_ = true;
  foundStart_ = token.Start;
  foundEnd_ = token.End;
}

void TPerlParamScaner::ScanVariable(TLinePosition pos) {
  hasSubscript_ = false;
  unsafe_ = false;
  subscript_.clear();
  brackets_.clear();
  recorder_.Clear();
  walked_ = 0;
  if (HasPerlPackage()) {
    walker_.OnToken = TWalkedTokenEvent::Of<&TPerlParamScaner::SubscriptToken>(this);
    walker_.WalkForward(pos);
  }
  // Brackets still expected mean the walk ran out before the group closed, so there is no
  // subscript.
  if (!brackets_.empty()) hasSubscript_ = false;
  if (hasSubscript_) {
    recorder_.Clean();
    recorder_.Judge();
    unsafe_ = recorder_.Unsafe();
    if (!unsafe_) subscript_ = recorder_.Text();
  }
  brackets_.clear();
  recorder_.Clear();
}

void TPerlParamScaner::SubscriptToken(TTokenWalker& /*walker*/, bool& goOn, const TWalkedToken& token) {
  if (!Within(goOn, token)) {
    hasSubscript_ = false;
    return;
  }
  const TTokenId id = RunTokenId(token.Word);
  if (IsPerlComment(id)) return;
  std::u16string text = TextOf(token);
  const bool blank = IsBlankPlain(id, text);
  if (!hasSubscript_) {
    // Only blanks and comments may stand between the variable and its subscript.
    if (blank) return;
    if (!TPerlParserPackage::IsOpenBracket(id)) {
      goOn = false;
      return;
    }
    hasSubscript_ = true;
  }
  if (blank) {
    recorder_.Add(token.Word, u" ");
    return;
  }
  if (TPerlParserPackage::IsOpenBracket(id)) {
    brackets_.push_back(static_cast<TTokenId>(id + kClosingOffset));
  } else if (IsClosingBracket(id)) {
    // A closing bracket must match the innermost open one: in [(] the ] meets an expected ) and
    // the whole subscript is given up.
    if (brackets_.empty() || brackets_.back() != id) {
      hasSubscript_ = false;
      goOn = false;
      return;
    }
    brackets_.pop_back();
    // For [$h{a}] the expected closers go ], then ] }, then ], then none, which ends the walk. The
    // last bracket is still recorded below.
    goOn = !brackets_.empty();
  }
  recorder_.Add(token.Word, std::move(text));
}

}  // namespace qm
