// Perl operators and block marks.
#include "perl/highlight/PerlOperatorParsers.h"

#include <array>
#include <string_view>

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

namespace {

constexpr bool In(std::u16string_view set, char16_t ch) { return ch != 0 && set.find(ch) != std::u16string_view::npos; }

constexpr bool TakesSecondRule(char16_t first, char16_t ch) {
  return (ch == first && In(u"&*+-.<=>\\|", first)) ||  // && ** ++ -- .. << == >> \\ ||
         (ch == u'=' && In(u"!%&*+-./<=>^x|", first)) ||  // != %= ... x= |=
         (ch == u'>' && (first == u'-' || first == u'=')) ||  // -> =>
         (ch == u'~' && (first == u'=' || first == u'!')) ||  // =~ !~
         (first == u'-' && (ClassesOf(ch) & kLetter) != 0);  // file tests
}

// TakesSecondRule for every pair of units below 128 (no other unit takes part in an operator),
// a bit per second unit: the rule is asked at most operators' second unit.
constexpr std::array<std::array<uint64_t, 2>, 128> kSeconds = [] {
  std::array<std::array<uint64_t, 2>, 128> seconds{};
  for (char16_t first = 0; first < 128; ++first)
    for (char16_t ch = 0; ch < 128; ++ch)
      if (TakesSecondRule(first, ch)) seconds[first][ch / 64] |= uint64_t{1} << (ch % 64);
  return seconds;
}();

bool TakesSecond(char16_t first, char16_t ch) {
  return first < 128 && ch < 128 && ((kSeconds[first][ch / 64] >> (ch % 64)) & 1) != 0;
}

bool TakesThird(char16_t first, char16_t second, char16_t ch) {
  if (first != second) return false;
  return (ch == u'=' && In(u"<>*", first)) ||  // <<= >>= **=
         (ch == u'.' && first == u'.') ||        // ...
         (ch == u'\\' && first == u'\\');        // a run of backslashes
}

}  // namespace

void TPerlOperation::AddStartUnits(TUnitSet& units) const { units.AddWhere(IsOperatorFirst); }

TCheckResult TPerlOperation::Check(char16_t ch) {
  if (Length() == 0) {
    // The repetition operator x only as a word of its own.
    if (IsOperatorFirst(ch) && PrevChar() != u'\\' && !(ch == u'x' && IsWordChar(PrevChar()))) {
      first_ = ch;
      second_ = 0;
      CountChar();
    }
    return TCheckResult::None;
  }
  if (Length() == 1) {
    // %$x *$x \$x, %hash &name *name and a letter x belong to other tokens.
    const bool cancelled = (In(u"%*\\", first_) && ch == u'$') || (In(u"%&*", first_) && IsIdentStart(ch)) ||
                           (first_ == u'x' && !IsBlank(ch) && ch != u'=');
    if (cancelled) {
      // The character may begin an operator itself, as it would for a parser starting here.
      CancelToken();
      return Check(ch);
    }
    if (first_ == u'x' && ch == u'=') {
      // Claimed, so that the bareword x does not win at the "=".
      second_ = ch;
      SetKind(kOperator);
      return TCheckResult::Claimed;
    }
    if (TakesSecond(first_, ch)) {
      second_ = ch;
      CountChar();
      return TCheckResult::None;
    }
    return Recognised();
  }
  if (TakesThird(first_, second_, ch) && (Length() == 2 || first_ == u'\\')) {
    CountChar();
    return TCheckResult::None;
  }
  return Recognised();
}

bool TPerlOperation::IsEnd(char16_t ch) {
  // Only x= is claimed: its "=" is the one character it takes.
  if (second_ == 0) return true;
  second_ = 0;
  return ch != u'=';
}

TCheckResult TPerlOperation::CheckEnd() {
  if (Length() == 0 || (Length() == 1 && first_ == u'x')) return TCheckResult::None;
  return Recognised();
}

TCheckResult TPerlOperation::Recognised() {
  if (first_ == u'-' && IsLetter(second_))
    SetKind(kFileTest);
  else if (Length() == 2 && second_ == first_ && (first_ == u'+' || first_ == u'-'))
    SetKind(kIncrement);
  else
    SetKind(kOperator);
  return TCheckResult::Complete;
}

namespace {

constexpr std::u16string_view kMarks = u"[{(]});";

// The kind of each mark: its place in kMarks, or -1.
constexpr std::array<int8_t, 128> kMarkKinds = [] {
  std::array<int8_t, 128> kinds{};
  kinds.fill(-1);
  for (size_t i = 0; i < kMarks.size(); ++i) kinds[kMarks[i]] = static_cast<int8_t>(i);
  return kinds;
}();

}  // namespace

void TPerlBlockMark::AddStartUnits(TUnitSet& units) const {
  for (char16_t mark : kMarks) units.Add(mark);
}

TCheckResult TPerlBlockMark::Check(char16_t ch) {
  if (Length() > 0) return TCheckResult::Complete;
  const int32_t kind = ch < kMarkKinds.size() ? kMarkKinds[ch] : -1;
  if (kind >= 0) {
    SetKind(kind);
    CountChar();
  }
  return TCheckResult::None;
}

TCheckResult TPerlBlockMark::CheckEnd() { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

}  // namespace qm
