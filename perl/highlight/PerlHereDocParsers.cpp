// Perl here-documents.
#include "perl/highlight/PerlHereDocParsers.h"

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

// Recognises here-document introducers, the point where their bodies start, and the bodies
// themselves. The introducer parser collects the terminator, then registers an entry and raises
// its event. Entries pending in the body parser make TPerlReturn produce an empty token at the
// start of the next line. The body parser then reads line by line, removing the first pending
// entry whenever a line equals its terminator, and completes when none is left.
TCheckResult TPerlHereDoc::Check(char16_t ch) {
  if (Length() < 2) {
    if (ch == u'<')
      CountChar();
    else
      CancelToken();
    return TCheckResult::None;
  }
  mode_ = TMode::Start;
  terminator_.Clear();
  return TCheckResult::Claimed;
}

bool TPerlHereDoc::IsEnd(char16_t ch) {
  switch (mode_) {
    case TMode::Start:
    case TMode::Blanks:
      if (IsQuote(ch)) {
        quote_ = ch;
        mode_ = TMode::Quoted;
        return false;
      }
      if (IsBlank(ch)) {
        mode_ = TMode::Blanks;
        return false;
      }
      // A bare terminator must follow the "<<" directly; after blanks only a quote can still open
      // one.
      if (mode_ == TMode::Start && IsWordChar(ch)) {
        terminator_.Append(ch);
        mode_ = TMode::Bare;
        return false;
      }
      break;  // an empty terminator
    case TMode::Bare:
      if (!IsWordChar(ch)) break;
      terminator_.Append(ch);
      return false;
    case TMode::Quoted:
      if (IsLineEnd(ch)) {
        terminator_.Clear();
        break;
      }
      if (ch == u'\\')
        mode_ = TMode::QuotedEscape;
      else if (ch == quote_)
        mode_ = TMode::Closed;
      else
        terminator_.Append(ch);
      return false;
    case TMode::QuotedEscape:
      if (IsLineEnd(ch)) {
        terminator_.Clear();
        break;
      }
      // \" stands for the quote; other backslashes stay.
      if (ch != quote_) terminator_.Append(u'\\');
      terminator_.Append(ch);
      mode_ = TMode::Quoted;
      return false;
    // The closing quote itself was still accepted as part of the token, so the end falls on
    // whatever character comes next.
    case TMode::Closed:
      break;
  }
  Register();
  return true;
}

void TPerlHereDoc::Register() {
  if (!onEntry_ || List() == nullptr) return;
  int32_t line = 0;
  int32_t column = 0;
  GetPosition(line, column);
  auto entry = std::make_shared<THereDocEntry>();
  entry->StartLine = StartLine();
  entry->StartColumn = StartColumn();
  entry->LineSpan = line - StartLine() + 1;
  entry->Terminator.assign(terminator_.View());
  InsertSorted(entry);
  onEntry_(entry);
}

void TPerlHereDoc::Reset() {
  TTokenParser::Reset();
  mode_ = TMode::Start;
  terminator_.Shrink();
}

TCheckResult TPerlMultiLine::Check(char16_t ch) {
  if (!IsLineEnd(ch)) {
    line_.Append(ch);
  } else if (LineEnded()) {
    return TCheckResult::Complete;  // before this line end
  }
  CountChar();
  return TCheckResult::None;
}

TCheckResult TPerlMultiLine::CheckEnd() {
  // A terminator on the document's last line needs no line end.
  return LineEnded() ? TCheckResult::Complete : TCheckResult::None;
}

bool TPerlMultiLine::LineEnded() {
  int32_t line = 0;
  int32_t column = 0;
  GetPosition(line, column);
  // At CR LF the CR has already compared this line and emptied line_. Without this test the LF
  // would compare an empty line, which would at once close a following body whose terminator is
  // empty.
  if (line == comparedLine_) return false;
  comparedLine_ = line;
  if (HasPending()) {
    const std::shared_ptr<THereDocEntry>& first = List()->front();
    if (line_.View() == first->Terminator) {
      first->BodyEnd = line - first->StartLine + 1;
      List()->erase(List()->begin());
    }
  }
  line_.Clear();
  return !HasPending();
}

void TPerlMultiLine::Reset() {
  TTokenParser::Reset();
  line_.Shrink();
  comparedLine_ = -1;
}

void TPerlReturn::AddStartUnits(TUnitSet& units) const { units.AddWhere(IsLineEnd); }

void TPerlReturn::SetLineEndAt(int32_t line) {
  lineEndAt_ = line;
  Watch(line >= 0);
}

TCheckResult TPerlReturn::Check(char16_t ch) {
  if (!bodies_.HasPending()) {
    SetLineEndAt(-1);
    return TCheckResult::None;
  }
  int32_t line = 0;
  int32_t column = 0;
  GetPosition(line, column);
  if (!Idle() && line > lineEndAt_) {
    // The first character of the next line: the bodies start here.
    SetLineEndAt(-1);
    MarkStart();
    return TCheckResult::Complete;
  }
  if (IsLineEnd(ch)) SetLineEndAt(line);
  return TCheckResult::None;
}

// The document stops right after a watched line end, so no unit of a next line will come to
// trigger Check.
TCheckResult TPerlReturn::CheckEnd() {
  if (!bodies_.HasPending() || Idle()) return TCheckResult::None;
  SetLineEndAt(-1);
  MarkStart();
  return TCheckResult::Complete;
}

}  // namespace qm
