// Word motions over Perl tokens.
#include "perl/highlight/PerlTokenAnalyzer.h"

#include <algorithm>
#include <string>

#include "editor/control/WrappedLineWalker.h"
#include "editor/document/MOXDocument.h"

namespace qm {

namespace {

using enum TPerlTokenClass;

// Moves by words and finds word ranges using the highlighter's tokens. TokenAt finds the run under
// a position and its class, and Extended widens that token over continued records. Word tokens are
// then treated as one unit, identifiers are split at their package separators, and other tokens
// are stepped over by the motions. Blocks such as strings and comments go to TFrameTokenAnalyzer,
// which works on the text inside them. The parsed runs of one line are shared in runs_, and the
// public calls reset them before their first look-up.
constexpr TClassWord kWordCharClass = 48;
constexpr TClassWord kBlankClass = 32;

bool IsPackageSeparator(char16_t ch) { return ch == u':' || ch == u'\''; }

// Indices into an identifier's text.
struct TPartSpan {
  size_t First;
  size_t Last;  // past the part
};

// Gives the stretch of name or separator characters around at, which must be a valid index. In
// Foo::bar, index 6 gives 5 to 8 and index 3 gives the separator itself, 3 to 5.
TPartSpan PartSpan(std::u16string_view text, size_t at) {
  const bool separator = IsPackageSeparator(text[at]);
  size_t first = at;
  size_t last = at;
  while (first > 0 && IsPackageSeparator(text[first - 1]) == separator) --first;
  while (last < text.size() && IsPackageSeparator(text[last]) == separator) ++last;
  return {first, last};
}

// Leaves the current part, then its separators: in Foo::bar index 1 leads to 5, while index 6
// leads to 8, the text size, meaning there is no further part.
size_t NextPart(std::u16string_view text, size_t at) {
  while (at < text.size() && !IsPackageSeparator(text[at])) ++at;
  while (at < text.size() && IsPackageSeparator(text[at])) ++at;
  return at;
}

// A separator counts with the name before it: in Foo::bar index 4 goes back to 0, index 6 to 5. at
// must be a valid index.
size_t PartStart(std::u16string_view text, size_t at) {
  if (IsPackageSeparator(text[at]))
    while (at > 0 && IsPackageSeparator(text[at - 1])) --at;
  while (at > 0 && !IsPackageSeparator(text[at - 1])) --at;
  return at;
}

}  // namespace

TPerlTokenAnalyzer::TPerlTokenAnalyzer() {
  // Fills an inclusive range, so the calls below depend on the order of the token IDs; an ID
  // inserted inside a range takes that range's class.
  auto set = [this](TTokenId first, TTokenId last, TPerlTokenClass tokenClass) {
    for (TTokenId id = first; id <= last; ++id) classes_[id] = tokenClass;
  };
  set(kPerlKeywords, kPerlKeywords + 5, tcWord);
  set(kPerlNumber, kPerlNumber, tcWord);
  set(kPerlSub, kPerlFormat, tcWord);  // sub, BEGIN-like blocks, format
  set(kPerlFileTest, kPerlFileTest, tcWord);
  set(kPerlSpecialVariable, kPerlSpecialVariable, tcWord);
  set(kPerlVariable, kPerlVariable, tcIdentifier);
  set(kPerlIndicationFunc, kPerlAmpersandCall, tcIdentifier);
  set(kPerlSubIndication, kPerlSubIndication, tcIdentifier);
  set(kPerlCommentB, kPerlCommentA, tcBlock);  // POD, strings, quote-likes, patterns, # comments
  set(kPerlEscapeMatch, kPerlHereDoc, tcBlock);
  set(kPerlMultiLine, kPerlMultiLine, tcBlock);
}

TClassWord TPerlTokenAnalyzer::CharClass(char16_t ch) {
  if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_')
    return kWordCharClass;
  return ch == u'\t' || ch == u' ' ? kBlankClass : 0;
}

bool TPerlTokenAnalyzer::IsBlankClass(TClassWord classWord) { return classWord == kBlankClass; }

TClassWord TPerlTokenAnalyzer::ClassAt(TLinePosition pos) {
  const TLineRecord& record = *Document()->GetLine(pos.Index);
  // A position at or after the line's end has class 0, the same as punctuation.
  if (pos.Offset < 0 || pos.Offset >= record.Length || record.Text == nullptr) return 0;
  return CharClass(record.Text[pos.Offset]);
}

TPerlTokenAnalyzer::TToken TPerlTokenAnalyzer::TokenAt(TLinePosition pos) {
  // The runs are cached by line number alone, which says nothing about edits to the text; hence
  // the Reset at the start of a motion.
  if (runs_.Line() != pos.Index) runs_.Parse(*Document(), pos.Index);
  const int32_t length = Document()->GetLineRecord(pos.Index)->Length;
  const int32_t run = runs_.RunAt(pos.Offset);
  TToken token;
  token.Id = RunTokenId(runs_.Word(run));
  token.Class = ClassOf(token.Id);
  // A run may reach past the record's length, so the visible ends are clipped while RunEnd keeps
  // the unclipped offset for Extended.
  token.Start = {pos.Index, std::min(runs_.Start(run), length)};
  token.End = {pos.Index, std::min(runs_.End(run), length)};
  token.RunEnd = runs_.End(run);
  return token;
}

TPerlTokenAnalyzer::TToken TPerlTokenAnalyzer::Extended(TToken token) {
  ExtendTokenStart(token.Start);
  // Only an end that takes in the line end can go on in the next record.
  token.End.Offset = token.RunEnd;
  ExtendTokenEnd(token.End);
  token.RunEnd = token.End.Offset;
  return token;
}

std::u16string TPerlTokenAnalyzer::TextOf(TLinePosition start, TLinePosition end) {
  // The first call measures, the second copies; the text is then cut to what was really copied.
  const int64_t count = Document()->GetText(start, end);
  std::u16string text(static_cast<size_t>(std::max<int64_t>(count, 0)), u'\0');
  text.resize(static_cast<size_t>(Document()->GetText(start, end, text.data(), count)));
  return text;
}

// An identifier may span several records, so the offset is walked through the document instead of
// being added to Start.Offset.
TLinePosition TPerlTokenAnalyzer::Advanced(const TToken& token, size_t delta) {
  TLinePosition moved;
  Document()->MovePosition(token.Start, static_cast<int32_t>(delta), moved);
  return TWrappedLineWalker(*Document()).Normalize(moved);
}

TPerlTokenAnalyzer::TPart TPerlTokenAnalyzer::PartAt(const TToken& identifier, TLinePosition pos) {
  const std::u16string text = TextOf(identifier.Start, identifier.End);
  // The count of characters from the identifier's start to pos serves as the index into its text,
  // even across records.
  const size_t at = static_cast<size_t>(Document()->GetText(identifier.Start, pos));
  if (at >= text.size()) return {identifier.Start, identifier.End};
  const TPartSpan span = PartSpan(text, at);
  return {Advanced(identifier, span.First), span.Last == text.size() ? identifier.End : Advanced(identifier, span.Last)};
}

TLinePosition TPerlTokenAnalyzer::NextPartStart(const TToken& identifier, TLinePosition pos) {
  const std::u16string text = TextOf(identifier.Start, identifier.End);
  const size_t next = NextPart(text, static_cast<size_t>(Document()->GetText(identifier.Start, pos)));
  // Returning identifier.End itself matters: NextWord compares with it to learn that no part
  // follows.
  return next >= text.size() ? identifier.End : Advanced(identifier, next);
}

TLinePosition TPerlTokenAnalyzer::PartStartBefore(const TToken& identifier, TLinePosition pos) {
  const std::u16string text = TextOf(identifier.Start, identifier.End);
  const size_t at = static_cast<size_t>(Document()->GetText(identifier.Start, pos));
  return at >= text.size() ? identifier.Start : Advanced(identifier, PartStart(text, at));
}

void TPerlTokenAnalyzer::NextWord(TLinePosition pos, TLinePosition& newPos) {
  newPos = pos;
  if (!Document()) return;
  runs_.Reset();
  const TWrappedLineWalker walker(*Document());
  pos = walker.Normalize(walker.AlignToChar(CheckedPosition(pos)));
  const TToken token = TokenAt(pos);
  // A block is left to the base class before any extending, so the motion stops at words inside it
  // and does not jump over the whole string or comment.
  if (token.Class == tcBlock) {
    TFrameTokenAnalyzer::NextWord(pos, newPos);
    return;
  }
  const TToken whole = Extended(token);
  if (token.Class == tcIdentifier) {
    const TLinePosition next = NextPartStart(whole, pos);
    if (next != whole.End) {
      newPos = next;
      return;
    }
  }
  // From the last part of an identifier, or from any token that is not a block, the motion passes
  // the whole token and then the operators and blanks behind it.
  newPos = SkipOthersForward(whole.End);
}

TLinePosition TPerlTokenAnalyzer::SkipOthersForward(TLinePosition pos) {
  const TWrappedLineWalker walker(*Document());
  for (;;) {
    pos = walker.Normalize(pos);
    const TToken token = TokenAt(pos);
    // The second test stops the loop when a token brings no progress. Ends are clipped to the
    // record, so this happens at the end of a line that Normalize does not carry into another
    // record.
    if (token.Class != tcOther || token.End.Offset <= pos.Offset) return pos;
    pos = token.End;
  }
}

void TPerlTokenAnalyzer::PrevWord(TLinePosition pos, TLinePosition& newPos) {
  newPos = pos;
  if (!Document()) return;
  runs_.Reset();
  TMOXDocument& document = *Document();
  pos = CheckedPosition(pos);
  // Offset 0 of a continued record is not a line's start, so it goes on to the token code below.
  if (pos.Offset == 0 && (pos.Index == 0 || document.GetLineRecord(pos.Index - 1)->EndKind != kEndContinued)) {
    // A line's start: to the previous line's end, as in plain text.
    TFrameTokenAnalyzer::PrevWord(pos, newPos);
    return;
  }
  const TWrappedLineWalker walker(document);
  pos = walker.AlignToChar(pos);
  TLinePosition at = pos;
  // The token before the caret decides, not the one under it, so the look-up is made one character
  // back.
  if (!walker.Prev(at)) return;
  at = walker.Normalize(at);
  const TToken token = TokenAt(at);
  newPos = token.Class == tcOther ? SkipOthersBackward(walker, token.Start) : StartOfClassified(token, at, pos);
}

TLinePosition TPerlTokenAnalyzer::SkipOthersBackward(const TWrappedLineWalker& walker, TLinePosition pos) {
  for (;;) {
    TLinePosition at = pos;
    if (!walker.Prev(at)) return pos;
    at = walker.Normalize(at);
    const TToken token = TokenAt(at);
    if (token.Class != tcOther) return StartOfClassified(token, at, pos);
    // A token that does not start before pos would repeat the same step forever.
    if (CompareLinePosition(token.Start, pos) >= 0) return pos;
    pos = token.Start;
  }
}

// Expects a token that is not tcOther. at lies inside the token and selects the identifier part;
// after is the position the motion came from, which the base class needs for a block because it
// does its own stepping back.
TLinePosition TPerlTokenAnalyzer::StartOfClassified(const TToken& token, TLinePosition at, TLinePosition after) {
  if (token.Class == tcWord) return Extended(token).Start;
  if (token.Class == tcIdentifier) return PartStartBefore(Extended(token), at);
  TLinePosition start;
  TFrameTokenAnalyzer::PrevWord(after, start);
  return start;
}

void TPerlTokenAnalyzer::GetWordRange(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) {
  startPos = endPos = pos;
  if (!Document()) return;
  runs_.Reset();
  pos = CheckedPosition(pos);
  // At the line's end there is no character to look up, so the base class decides, as it does for
  // blocks and other tokens.
  if (pos.Offset < Document()->GetLineRecord(pos.Index)->Length) {
    pos = TWrappedLineWalker(*Document()).AlignToChar(pos);
    const TToken token = TokenAt(pos);
    if (token.Class == tcWord || token.Class == tcIdentifier) {
      const TToken whole = Extended(token);
      // A word is taken whole; in an identifier just the part under pos is, which may be the
      // separator.
      const TPart part = token.Class == tcWord ? TPart{whole.Start, whole.End} : PartAt(whole, pos);
      startPos = part.Start;
      endPos = part.End;
      return;
    }
  }
  TFrameTokenAnalyzer::GetWordRange(pos, startPos, endPos);
}

TTokenId TPerlTokenAnalyzer::GetTokenAt(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) {
  startPos = endPos = pos;
  if (!Document()) return 0;
  runs_.Reset();
  pos = CheckedPosition(pos);
  const TToken token = TokenAt(pos);
  if (token.Class == tcWord || token.Class == tcIdentifier) {
    // Unlike GetWordRange, this gives the complete identifier with its separators. For other
    // classes the range comes from the base class and may not match the token whose ID is
    // returned.
    const TToken whole = Extended(token);
    startPos = whole.Start;
    endPos = whole.End;
  } else {
    TFrameTokenAnalyzer::GetWordRange(pos, startPos, endPos);
  }
  return token.Id;
}

}  // namespace qm
