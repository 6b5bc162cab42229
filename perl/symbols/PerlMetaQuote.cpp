#include "perl/symbols/PerlMetaQuote.h"

#include "perl/symbols/PerlSymChars.h"
#include "perl/symbols/PerlTokenParser.h"

namespace qm {

using namespace perlsym;

bool TPerlMetaQuote::IsWordStart(char16_t) {
  const char16_t prev = PrevChar();
  return !IsNameOrSigil(prev) && prev != u'-';
}

bool TPerlMetaQuote::IsWordEnd(char16_t ch) { return ch > 0x20 && ch < 0x7F && !IsNameChar(ch); }

bool TPerlMatchBase::AcceptDelimiter(char16_t ch, int32_t parts, int32_t quoteState) {
  OpenDelim = ch;
  CloseDelim = ClosingBracket(ch);
  Depth = 1;
  Parts = parts;
  QuoteState = quoteState;
  return true;
}

bool TPerlMatchBase::ContinueTest(char16_t ch) {
  switch (QuoteState) {
    case 0:  // the opening delimiter, or the unit after "\"
      QuoteState = 1;
      return false;
    case 1:
      // The closing test comes first, so equal delimiters never nest.
      if (ch == CloseDelim) {
        if (Depth > 0 && --Depth == 0) {
          if (--Parts <= 0)
            QuoteState = 2;
          else if (OpenDelim == CloseDelim)
            Depth = 1;  // the same delimiter opens the next part; a bracket pair needs a new opening
        }
      } else if (ch == OpenDelim) {
        ++Depth;
      } else if (ch == u'\\') {
        QuoteState = 0;
      }
      return false;
    default:  // modifiers
      return !(ch >= u'a' && ch <= u'z');
  }
}

TPerlSymMatch::TPerlSymMatch() { BuildSearcher(); }

bool TPerlSymMatch::StartTest(char16_t ch) {
  if (!TWordToken::StartTest(ch)) return false;
  if (IsWordEnd(ch)) return AcceptDelimiter(ch, Kind + 1, 0);
  Stop();
  return false;
}

void TPerlSymMatch::RegisterWords(TTokenSearcherBuilder& builder) { builder.AddWords(u"m s y tr qr"); }

void TPerlSymMatch::FillKinds(std::vector<int32_t>& kindMap) {
  for (const char16_t* twoParts : {u"s", u"y", u"tr"}) {
    const int32_t index = Searcher().SearchString(twoParts);
    if (index >= 0) kindMap[index] = 1;
  }
  for (const char16_t* onePart : {u"m", u"qr"}) {
    const int32_t index = Searcher().SearchString(onePart);
    if (index >= 0) kindMap[index] = 0;
  }
}

bool TPerlSymEscapeMatch::StartTest(char16_t ch) {
  // Where an operator is expected, "/" divides. A bare "?" never starts a pattern: perl dropped
  // ?PATTERN? without "m", and reading one would swallow the code after "cond ? a : b".
  if (!PerlFlags(*this).OperandExpected) return false;
  if (!Open) {
    if (ch == u'/' && !IsNameOrSigil(PrevChar())) Begin();
    return false;
  }
  return AcceptDelimiter(PrevChar(), 1, 1);
}

bool TPerlStringBase::ContinueTest(char16_t ch) {
  switch (QuoteState) {
    case 0:
      if (ch == CloseDelim) {
        if (--Depth <= 0) QuoteState = 2;
      } else if (ch == OpenDelim) {
        ++Depth;
      } else if (ch == u'\\') {
        QuoteState = 1;
      }
      return false;
    case 1:  // the escaped unit
      QuoteState = 0;
      return false;
    default:  // the unit after the closing delimiter is not part of the string
      return true;
  }
}

TPerlSymStringQuot::TPerlSymStringQuot() { BuildSearcher(); }

bool TPerlSymStringQuot::StartTest(char16_t ch) {
  if (!TWordToken::StartTest(ch)) return false;
  if (!IsWordEnd(ch)) {
    Stop();
    return false;
  }
  OpenDelim = ch;
  CloseDelim = ClosingBracket(ch);
  Depth = 1;
  QuoteState = 1;  // skips the opening delimiter
  return true;
}

void TPerlSymStringQuot::RegisterWords(TTokenSearcherBuilder& builder) { builder.AddWords(u"q qq qx qw"); }

TPerlSymString::TPerlSymString() { BuildSearcher(); }

bool TPerlSymString::StartTest(char16_t ch) {
  if (!TWordToken::StartTest(ch)) return false;
  // Accepted at the first unit inside the string.
  OpenDelim = CloseDelim = PrevChar();
  Depth = 1;
  QuoteState = 0;
  return true;
}

void TPerlSymString::RegisterWords(TTokenSearcherBuilder& builder) { builder.AddWords(u"' \" `"); }

}  // namespace qm
