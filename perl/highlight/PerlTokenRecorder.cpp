// Cleaning and judging a recorded Perl subscript.
#include "perl/highlight/PerlTokenRecorder.h"

#include <string_view>

#include "perl/highlight/PerlTokenIds.h"

namespace qm {

namespace {

using enum TPerlRecordClass;

// Prepares a recorded subscript for evaluation in a value hint. Clean edits the token list in
// place, then Judge walks what is left and stops at the first token IsUnsafe refuses, using the
// class table of ClassOf and the operator searcher built in the constructor. Clean has to run
// first: a comment left in the list is not an allowed token, and a leftover blank keeps "{ key }"
// from being seen as a lone key.
constexpr TTokenId kOpenBracket = kPerlBlockMark;       // [ { (
constexpr TTokenId kCloseBracket = kPerlBlockMark + 3;  // ] } )
constexpr TTokenId kOpenBrace = kPerlBlockMark + 1;
constexpr TTokenId kCloseBrace = kPerlBlockMark + 4;

// Operators that assign, step a variable, bind a pattern (which may substitute) or call.
constexpr std::u16string_view kUnsafeOperators[] = {
    u"++", u"--", u"=~", u"!~", u"->", u"=",  u"+=", u"-=",  u"*=",  u"/=",
    u"%=", u"&=", u"|=", u"^=", u"<<=", u">>=", u"**=", u".=", u"x=",
};

bool IsOpening(TTokenId id) { return id >= kOpenBracket && id < kOpenBracket + 3; }
bool IsClosing(TTokenId id) { return id >= kCloseBracket && id < kCloseBracket + 3; }
bool IsFoldedBlank(const TRecordedToken& token) { return RunTokenId(token.Word) == 0 && token.Text == u" "; }

// Strings run code when they interpolate (a subscript or a block inside "..." is evaluated)
// or are commands; quoted words and single-quoted text do not.
bool IsInertString(TTokenId id, std::u16string_view text) {
  // Empty text counts as not inert; the test also keeps front() valid below.
  if (text.empty()) return false;
  if (id == kPerlString) {
    if (text.front() == u'\'') return true;
    // An escaped "\$" is refused too, since only the presence of the character is checked.
    // Backquoted text fails the first test.
    return text.front() == u'"' && text.find_first_of(u"$@") == std::u16string_view::npos;
  }
  // q{...} and qw{...}; not qq, qx or qr.
  return text.size() >= 2 && text[0] == u'q' && text[1] != u'q' && text[1] != u'x' && text[1] != u'r';
}

}  // namespace

TPerlTokenRecorder::TPerlTokenRecorder() {
  TTokenSearchBuilder builder;
  // The value 0 is a filler; IsUnsafe only asks whether an operator is found.
  for (std::u16string_view op : kUnsafeOperators) builder.Add(op, 0);
  builder.Build(unsafeOperators_);
}

TPerlRecordClass TPerlTokenRecorder::ClassOf(TTokenId id) {
  if (classes_.empty()) {
    // Everything starts as refused, so a new token ID stays refused until it is listed here.
    classes_.assign(kPerlTokenIdCount, rcNotAllowed);
    for (TTokenId allowed : {TTokenId{0}, kPerlString, kPerlStringQuot, kPerlVariable, kPerlSpecialVariable, kPerlNumber})
      classes_[allowed] = rcAllowed;
    // Covers 27 to 32, the six brackets; ";" at 33 stays refused.
    for (TTokenId bracket = kOpenBracket; bracket < kCloseBracket + 3; ++bracket) classes_[bracket] = rcAllowed;
    classes_[kPerlOperation] = rcOperator;
    classes_[kPerlIncrement] = rcOperator;
  }
  return id < classes_.size() ? classes_[id] : rcNotAllowed;
}

void TPerlTokenRecorder::Clean() {
  // Runs backwards so that a deletion moves only items already visited. Comments go first because
  // removing one can bring two blanks together.
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (IsPerlComment(RunTokenId(Item(i).Word))) Delete(i);
  for (int32_t i = 0; i < Count();) {
    const bool drop = IsFoldedBlank(Item(i)) &&
                      ((i > 0 && (IsOpening(RunTokenId(Item(i - 1).Word)) || IsFoldedBlank(Item(i - 1)))) ||
                       (i + 1 < Count() && IsClosing(RunTokenId(Item(i + 1).Word))));
    // i stays put after a deletion, as the next token has moved into its place.
    if (drop)
      Delete(i);
    else
      ++i;
  }
}

bool TPerlTokenRecorder::IsLoneBareKey() const {
  return Count() == 3 && RunTokenId(Item(0).Word) == kOpenBrace && RunTokenId(Item(1).Word) == kPerlIndicationFunc &&
         RunTokenId(Item(2).Word) == kCloseBrace;
}

bool TPerlTokenRecorder::IsUnsafe(const TRecordedToken& token) {
  const TTokenId id = RunTokenId(token.Word);
  switch (ClassOf(id)) {
    case rcNotAllowed:
      return true;
    case rcOperator: {
      uint32_t value = 0;
      return unsafeOperators_.Find(token.Text, value) >= 0;
    }
    case rcAllowed:
      return (id == kPerlString || id == kPerlStringQuot) && !IsInertString(id, token.Text);
  }
  return true;
}

void TPerlTokenRecorder::Judge() {
  unsafe_ = false;
  // Needed because a bare word is refused by ClassOf; "{key}" passes here, "[key]" does not.
  if (IsLoneBareKey()) return;
  for (int32_t i = 0; i < Count() && !unsafe_; ++i) unsafe_ = IsUnsafe(Item(i));
}

}  // namespace qm
