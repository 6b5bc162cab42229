/*
 * Reads a here-document introducer and queues its end word for the body token. StartTest takes the
 * two "<" and accepts at the unit after them; ContinueTest then runs a state machine from that
 * same unit, collecting the raw word in terminator_. The ways out of it go through
 * FinishTerminator, which unescapes the word and passes it on.
 */
#include "perl/symbols/PerlHereDoc.h"

#include "perl/symbols/PerlSymChars.h"
#include "perl/symbols/PerlTokenParser.h"

namespace qm {

using namespace perlsym;

bool TPerlSymHereDoc::StartTest(char16_t ch) {
  // Where an operator is expected, "<<" is a shift.
  if (!PerlFlags(*this).OperandExpected) return false;
  if (!Open) {
    if (ch == u'<') Begin();
    return false;
  }
  // Length is 1 after the first "<"; anything but a second one drops the candidate.
  if (Length == 1) {
    if (ch != u'<') Stop();
    return false;
  }
  hereState_ = 0;
  return true;
}

bool TPerlSymHereDoc::ContinueTest(char16_t ch) {
  switch (hereState_) {
    case 0:
      if (IsQuote(ch)) {
        quote_ = ch;
        hereState_ = 2;
        return false;
      }
      quote_ = 0;
      if (IsNameChar(ch)) {
        terminator_.Add(ch);
        hereState_ = 4;
        return false;
      }
      if (IsBlank(ch)) {
        hereState_ = 1;
        return false;
      }
      FinishTerminator();
      return true;
    case 1:
      if (IsQuote(ch)) {
        quote_ = ch;
        hereState_ = 2;
        return false;
      }
      if (IsBlank(ch)) return false;
      FinishTerminator();
      return true;
    case 2:
      if (ch == quote_) {
        hereState_ = 5;
        return false;
      }
      if (IsLineEnd(ch)) {
        FinishTerminator();
        return true;
      }
      terminator_.Add(ch);
      if (ch == u'\\') hereState_ = 3;
      return false;
    // The unit after "\" is taken unseen, so an escaped quote does not close the word.
    case 3:
      terminator_.Add(ch);
      hereState_ = 2;
      return false;
    case 4:
      if (IsNameChar(ch)) {
        terminator_.Add(ch);
        return false;
      }
      FinishTerminator();
      return true;
    default:
      FinishTerminator();
      return true;
  }
}

// Length 2 means that the text ended right after "<<", before ContinueTest could register a word.
bool TPerlSymHereDoc::EndTest() {
  if (Length != 2) return false;
  quote_ = 0;
  FinishTerminator();
  return true;
}

void TPerlSymHereDoc::Reset() {
  TToken::Reset();
  // FinishTerminator leaves the units in place; without this the next end word would be appended
  // to the old one.
  terminator_.Clear();
  hereState_ = 0;
  quote_ = 0;
}

void TPerlSymHereDoc::ReleaseBuffers() { terminator_.Shrink(); }

void TPerlSymHereDoc::FinishTerminator() {
  const char16_t* units = terminator_.Data();
  std::u16string word;
  word.reserve(terminator_.Count());
  for (int32_t i = 0; i < terminator_.Count(); ++i) {
    // Inside quotes, "\" before the quote leaves the quote alone; before anything else it stays
    // together with that unit.
    if (quote_ != 0 && units[i] == u'\\' && i + 1 < terminator_.Count()) {
      // <<'E\'F' yields E'F, while 'a\\b' keeps both backslashes. Taking the pair together stops
      // the second one from escaping what follows.
      if (units[i + 1] != quote_) word += units[i];
      word += units[++i];
      continue;
    }
    word += units[i];
  }
  terminatorLength_ = static_cast<int32_t>(word.size());
  endToken_.AddTerminator(word.data(), terminatorLength_);
}

}  // namespace qm
