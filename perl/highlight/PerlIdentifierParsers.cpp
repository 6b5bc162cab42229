// Perl identifiers, &-calls and sub names.
#include "perl/highlight/PerlIdentifierParsers.h"

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

// Recognises plain names, &-calls and sub names, with or without package separators. A simple name
// is completed by Check at the first character that is no word character; at a ":" or "'" Check
// claims it instead and IsEnd carries on to the end of the qualified name. These paths, and
// CheckEnd, finish through the virtual Recognised, which is where a subclass can react to a
// finished name.
bool TPerlIndication::Starts(char16_t ch) const { return IsIdentStart(ch); }

void TPerlIndication::AddStartUnits(TUnitSet& units) const {
  units.AddWhere([this](char16_t ch) { return Starts(ch); });
}

void TPerlIndication::AddStartBlockers(TUnitSet& previous) const { previous.AddWhere(IsWordChar); }

void TPerlIndication::AddRunUnits(TUnitSet& units) const { units.AddWhere(IsWordChar); }

int32_t TPerlIndication::CandidateRun(const char16_t* text, int32_t count) const {
  if (Length() == 0) return 0;
  int32_t run = 0;
  while (run < count && IsWordChar(text[run])) ++run;
  return run;
}

TCheckResult TPerlIndication::Check(char16_t ch) {
  if (Length() == 0) {
    if (Starts(ch) && !IsWordChar(PrevChar())) {
      ampersand_ = ch == u'&';
      CountChar();
    }
    return TCheckResult::None;
  }
  if (IsWordChar(ch)) {
    CountChar();
    return TCheckResult::None;
  }
  const int32_t kind = ampersand_ ? 1 : 0;
  if (ch == u':' || ch == u'\'') {
    // Set before claiming, because IsEnd passes Kind() on. Recognised is not called yet: for
    // Foo::bar it must wait for the whole name, not fire after Foo.
    SetKind(kind);
    return TCheckResult::Claimed;
  }
  return Recognised(kind);
}

bool TPerlIndication::IsEnd(char16_t ch) {
  if (IsIdentChar(ch)) return false;
  Recognised(Kind());
  return true;
}

TCheckResult TPerlIndication::CheckEnd() {
  // A lone "&" at the end of the document names nothing.
  if (Length() == 0 || (ampersand_ && Length() == 1)) return TCheckResult::None;
  return Recognised(ampersand_ ? 1 : 0);
}

TCheckResult TPerlIndication::Recognised(int32_t kind) {
  SetKind(kind);
  return TCheckResult::Complete;
}

bool TPerlIndicationFunc::Starts(char16_t ch) const { return IsIdentStart(ch) || ch == u'&'; }

TCheckResult TPerlIndicationFunc::Check(char16_t ch) {
  // A lone "&" is an operator; "&:" is no call.
  if (ampersand_ && Length() == 1 && !IsWordChar(ch)) {
    // The base Check would claim "&:" at the colon. After cancelling, the same character is
    // checked again, as it may itself start a name.
    CancelToken();
    return TPerlIndication::Check(ch);
  }
  return TPerlIndication::Check(ch);
}

TCheckResult TPerlSubIndication::Recognised(int32_t kind) {
  if (onName_) {
    int32_t line = 0;
    int32_t column = 0;
    GetPosition(line, column);
    onName_(StartLine(), StartColumn(), line, column);
  }
  return TPerlIndication::Recognised(kind);
}

}  // namespace qm
