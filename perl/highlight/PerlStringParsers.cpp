// Perl strings and quote-like operators.
#include "perl/highlight/PerlStringParsers.h"

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

// Recognises quoted strings and the q-family operators one character at a time. In both parsers
// Check counts the opening characters and then claims the token; from there IsEnd follows the body
// and answers true on the character after the closing delimiter, so that delimiter stays inside
// the token. TakeRun lets a stretch of plain body be taken at once and has to agree with IsEnd
// about which characters change the state. SaveClaim and RestoreClaim carry that state over, so
// reading can resume in the middle of a string.
TCheckResult TPerlString::Check(char16_t ch) {
  if (Length() > 0) return TCheckResult::Claimed;
  // After "*" a quote is part of a glob; after "$" it is a special variable ($", $', $`).
  if (IsQuote(ch) && PrevChar() != u'*' && PrevChar() != u'$') {
    quote_ = ch;
    escaped_ = closed_ = false;
    CountChar();
  }
  return TCheckResult::None;
}

bool TPerlString::IsEnd(char16_t ch) {
  if (closed_) return true;
  // The character after a backslash is passed over whatever it is: in "a\"b" the second quote just
  // clears escaped_, and the third sets closed_.
  if (escaped_)
    escaped_ = false;
  else if (ch == u'\\')
    escaped_ = true;
  else if (ch == quote_)
    closed_ = true;
  return false;
}

void TPerlString::AddStartUnits(TUnitSet& units) const { units.AddWhere(IsQuote); }

void TPerlString::AddStartBlockers(TUnitSet& previous) const {
  previous.Add(u'*');
  previous.Add(u'$');
}

int32_t TPerlString::TakeRun(const char16_t* text, int32_t count) {
  // With an escape pending or the quote closed, the next character has to go through IsEnd, so no
  // run is offered.
  if (closed_ || escaped_) return 0;
  int32_t taken = 0;
  while (taken < count && text[taken] != u'\\' && text[taken] != quote_) ++taken;
  return taken;
}

TCheckResult TPerlString::CheckEnd() { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

TCheckResult TPerlStringQuot::Check(char16_t ch) {
  switch (Length()) {
    case 0:
      if (ch == u'q' && !IsGlued(PrevChar()) && PrevChar() != u'-') CountChar();
      return TCheckResult::None;
    case 1:
      // For qw( two letters are counted before OpenAt sees the delimiter, for q( just one.
      if (ch == u'q' || ch == u'r' || ch == u'x' || ch == u'w') {
        CountChar();
        return TCheckResult::None;
      }
      return OpenAt(ch);
    default:
      return OpenAt(ch);
  }
}

TCheckResult TPerlStringQuot::OpenAt(char16_t ch) {
  // No blank between the operator and its delimiter.
  if (IsPrintable(ch) && !IsWordStart(ch)) {
    // ch is not counted here, because IsEnd receives it and passes it to body_.Begin. Setting the
    // phase also replaces the Closed left by an earlier token.
    phase_ = TPhase::Delimiter;
    return TCheckResult::Claimed;
  }
  CancelToken();
  return TCheckResult::None;
}

bool TPerlStringQuot::IsEnd(char16_t ch) {
  switch (phase_) {
    case TPhase::Delimiter:
      body_.Begin(ch);
      phase_ = TPhase::Body;
      return false;
    case TPhase::Body:
      if (body_.Closes(ch)) phase_ = TPhase::Closed;
      return false;
    case TPhase::Closed:
      return true;
  }
  return true;
}

// Mirrors the test Check makes before the first q; the two must change together.
void TPerlStringQuot::AddStartBlockers(TUnitSet& previous) const {
  previous.AddWhere([](char16_t ch) { return IsGlued(ch) || ch == u'-'; });
}

int32_t TPerlStringQuot::TakeRun(const char16_t* text, int32_t count) {
  return phase_ == TPhase::Body ? body_.TakeRun(text, count) : 0;
}

// Read on from a row start: the quote and where the token stands.
bool TPerlString::SaveClaim(TClaimState& state) const {
  state = {};
  // A double quote (0x22) with an escape pending is stored as 0x10022.
  state.Words[0] = uint32_t{quote_} | (escaped_ ? 1u << 16 : 0u) | (closed_ ? 1u << 17 : 0u);
  return true;
}

void TPerlString::RestoreClaim(const TClaimState& state) {
  quote_ = static_cast<char16_t>(state.Words[0] & 0xFFFF);
  escaped_ = (state.Words[0] & 1u << 16) != 0;
  closed_ = (state.Words[0] & 1u << 17) != 0;
}

bool TPerlStringQuot::SaveClaim(TClaimState& state) const {
  state = {};
  state.Words[0] = static_cast<uint32_t>(phase_);
  body_.Save(&state.Words[1]);
  return true;
}

void TPerlStringQuot::RestoreClaim(const TClaimState& state) {
  phase_ = static_cast<TPhase>(state.Words[0]);
  body_.Restore(&state.Words[1]);
}

}  // namespace qm
