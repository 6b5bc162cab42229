// Perl sub declarations.
#include "perl/highlight/PerlSubParsers.h"

#include <algorithm>
#include <string_view>

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

// Recognises the pieces of a sub declaration: the word sub, the special block names, the prototype
// and the point where the header ends. The word parsers count matching letters and complete on the
// first non-word character without counting it, or in CheckEnd when no character follows.
// TPerlEscapeSub also gathers its word and reports it through onName_. TPerlSubParam claims its
// text and finds the end through IsEnd.
TCheckResult TPerlSub::Check(char16_t ch) {
  static constexpr std::u16string_view kSub = u"sub";
  const auto length = static_cast<size_t>(Length());
  // The character after the third letter decides: "sub {" completes, "subs" is cancelled.
  if (length == kSub.size()) {
    if (!IsWordChar(ch)) return TCheckResult::Complete;
  } else if (ch == kSub[length] && (length > 0 || !IsGlued(PrevChar()))) {
    CountChar();
    return TCheckResult::None;
  }
  CancelToken();
  return TCheckResult::None;
}

void TPerlSub::AddStartBlockers(TUnitSet& previous) const { previous.AddWhere(IsGlued); }

TCheckResult TPerlSub::CheckEnd() { return Length() == 3 ? TCheckResult::Complete : TCheckResult::None; }

namespace {

// The first letters of BEGIN, CHECK, END and INIT: a word starting otherwise is none of them.
bool StartsSpecialBlock(char16_t ch) { return ch == u'B' || ch == u'C' || ch == u'E' || ch == u'I'; }

}  // namespace

void TPerlEscapeSub::AddStartUnits(TUnitSet& units) const { units.AddWhere(StartsSpecialBlock); }

void TPerlEscapeSub::AddStartBlockers(TUnitSet& previous) const { previous.AddWhere(IsGlued); }

void TPerlEscapeSub::AddRunUnits(TUnitSet& units) const { units.AddWhere(IsWordChar); }

// Must accept the same characters as Check, up to the longest name. For BEGINNER, with B counted,
// the run is the 4 letters EGIN; Check then meets another word character at length 5 and cancels.
int32_t TPerlEscapeSub::CandidateRun(const char16_t* text, int32_t count) const {
  if (Length() == 0) return 0;
  const int32_t limit = std::min(count, kLongest - Length());
  int32_t run = 0;
  while (run < limit && IsWordChar(text[run])) ++run;
  return run;
}

// word_ and the counted length have to grow together, since Check and CandidateRun go by the
// length and LookUp by the text.
void TPerlEscapeSub::CountRun(const char16_t* text, int32_t count) {
  word_.append(text, static_cast<size_t>(count));
  CountChars(count);
}

TCheckResult TPerlEscapeSub::Check(char16_t ch) {
  if (Length() == 0) {
    if (StartsSpecialBlock(ch) && !IsGlued(PrevChar())) {
      word_.assign(1, ch);
      CountChar();
    }
    return TCheckResult::None;
  }
  if (!IsWordChar(ch)) return LookUp();
  if (Length() < kLongest) {
    word_ += ch;
    CountChar();
  } else {
    CancelToken();
  }
  return TCheckResult::None;
}

TCheckResult TPerlEscapeSub::CheckEnd() { return Length() > 0 ? LookUp() : TCheckResult::None; }

TCheckResult TPerlEscapeSub::LookUp() {
  if (word_ != u"END" && word_ != u"INIT" && word_ != u"BEGIN" && word_ != u"CHECK") {
    CancelToken();
    return TCheckResult::None;
  }
  if (onName_) {
    int32_t line = 0;
    int32_t column = 0;
    GetPosition(line, column);
    onName_(StartLine(), StartColumn(), line, column);
  }
  return TCheckResult::Complete;
}

TCheckResult TPerlSubParam::Check(char16_t ch) {
  if (Length() > 0) return TCheckResult::Claimed;
  if (ch == u'(') {
    closed_ = false;
    CountChar();
  }
  return TCheckResult::None;
}

// Answers true one character late, so the closing parenthesis belongs to the token. Parentheses
// are not nested: the first closing one ends it.
bool TPerlSubParam::IsEnd(char16_t ch) {
  if (closed_) return true;
  closed_ = ch == u')';
  return false;
}

TCheckResult TPerlSubParam::CheckEnd() { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

namespace {

// The header goes on over the name, package separators, blanks, line ends and the prototype.
bool ContinuesHeader(char16_t ch) {
  return IsWordChar(ch) || ch == u':' || ch == u'\'' || IsLineEnd(ch) || IsBlank(ch) || ch == u'(';
}

}  // namespace

void TPerlSubEnd::AddStartUnits(TUnitSet& units) const {
  units.AddWhere([](char16_t ch) { return !ContinuesHeader(ch); });
}

TCheckResult TPerlSubEnd::Check(char16_t ch) {
  if (ContinuesHeader(ch)) return TCheckResult::None;
  // No character is counted, so the token is empty and stands just before ch, such as the brace of
  // a block.
  MarkStart();
  return TCheckResult::Complete;
}

}  // namespace qm
