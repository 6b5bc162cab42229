/*
 * Splits the text into lines for tokens that start or end at line ends. The base StartTest passes
 * line content to LineChar and remembers a line end in lineState_; LineEnded is asked at the next
 * unit, once CR LF is known to be complete. The here-document body compares each line with a queue
 * of end words, the return token consults that queue and the FormatPending flag, and the format
 * body waits for a lone ".".
 */
#include "perl/symbols/PerlLineEnds.h"

#include <algorithm>

#include "perl/symbols/PerlSymChars.h"
#include "perl/symbols/PerlTokenKinds.h"
#include "perl/symbols/PerlTokenParser.h"

namespace qm {

using namespace perlsym;

bool TPerlReturnBase::StartTest(char16_t ch) {
  switch (lineState_) {
    case 0:
      InLine(ch);
      return false;
    case 1:
      // LF after CR belongs to the same line end, so CR LF closes one line and not two.
      if (ch == kLF) {
        lineState_ = 2;
        return false;
      }
      [[fallthrough]];
    default:
      if (LineEnded()) return true;
      // A further line end starts the next line at once, so that an empty line is seen as a
      // line (an empty end word matches it) whatever the line-end style.
      lineState_ = 0;
      InLine(ch);
      return false;
  }
}

void TPerlReturnBase::InLine(char16_t ch) {
  if (ch == kLF)
    lineState_ = 2;
  else if (ch == kCR)
    lineState_ = 1;
  else
    LineChar(ch);
}

// No further unit will come to trigger LineEnded, so a line end already seen is settled here; text
// ending inside a line is not accepted.
bool TPerlReturnBase::EndTest() { return lineState_ != 0 && LineEnded(); }

void TPerlReturnBase::Reset() {
  TToken::Reset();
  lineState_ = 0;
}

void TPerlReturnBase::LineChar(char16_t) {}

bool TPerlReturnBase::LineEnded() { return true; }

bool TPerlHereDocEnd::StartTest(char16_t ch) {
  // The body begins at its first unit, even when that is the line end of an empty line.
  if (!Open) Begin();
  return TPerlReturnBase::StartTest(ch);
}

void TPerlHereDocEnd::ReleaseBuffers() {
  ClearTerminators();
  bodyLine_.Shrink();
}

void TPerlHereDocEnd::Reset() {
  TPerlReturnBase::Reset();
  bodyLine_.Clear();
}

void TPerlHereDocEnd::LineChar(char16_t ch) {
  if (!Open) Begin();
  bodyLine_.Add(ch);
}

bool TPerlHereDocEnd::LineEnded() {
  if (!Open) Begin();
  const bool last = MatchLine();
  // Cleared after the comparison whatever its result, or the next line would be compared with both
  // lines joined.
  bodyLine_.Clear();
  return last;
}

void TPerlHereDocEnd::AddTerminator(const char16_t* text, int32_t count) {
  // A null text or a negative count queues an empty end word, which an empty line matches.
  pending_.emplace_back(text ? text : u"", text ? static_cast<size_t>(std::max(count, 0)) : 0);
}

void TPerlHereDocEnd::ClearTerminators() { pending_.clear(); }

bool TPerlHereDocEnd::MatchLine() {
  if (pending_.empty()) return true;
  const std::u16string& word = pending_.front();
  const std::u16string_view line(bodyLine_.Data() ? bodyLine_.Data() : u"", bodyLine_.Count());
  // The whole line must equal the word, so an indented end word does not match.
  if (line != word) return false;
  // With <<A and <<B pending, line "A" removes A and the body goes on; line "B" empties the queue
  // and ends it.
  pending_.pop_front();
  return pending_.empty();
}

bool TPerlSymReturn::LineEnded() {
  // Here-documents go first; FormatPending then stays set for a later line end.
  if (hereDocEnd_.HasTerminators()) {
    Begin();
    SetKind(perlkind::kReturnHereDoc);
    return true;
  }
  TPerlParserFlags& flags = PerlFlags(*this);
  if (flags.FormatPending) {
    Begin();
    SetKind(perlkind::kReturnFormat);
    flags.FormatPending = false;
    return true;
  }
  return false;
}

bool TPerlSymFormatEnd::StartTest(char16_t ch) {
  if (!Open) Begin();
  return TPerlReturnBase::StartTest(ch);
}

void TPerlSymFormatEnd::Reset() {
  TPerlReturnBase::Reset();
  lineStarted_ = false;
  dotLine_ = false;
}

void TPerlSymFormatEnd::LineChar(char16_t ch) {
  if (!Open) Begin();
  if (!lineStarted_) {
    lineStarted_ = true;
    dotLine_ = ch == u'.';
  } else {
    // A second unit rules the line out, so ".." or a dot followed by a blank does not end the
    // body.
    dotLine_ = false;
  }
}

bool TPerlSymFormatEnd::LineEnded() {
  if (!Open) Begin();
  if (!dotLine_) lineStarted_ = false;
  return dotLine_;
}

}  // namespace qm
