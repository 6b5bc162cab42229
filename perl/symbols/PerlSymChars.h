// The character classes of the code explorer's Perl tokens; nothing outside ASCII belongs to any.
#pragma once

namespace qm::perlsym {

constexpr char16_t kLF = u'\n';
constexpr char16_t kCR = u'\r';

constexpr bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }
constexpr bool IsUpper(char16_t ch) { return ch >= u'A' && ch <= u'Z'; }
constexpr bool IsLetter(char16_t ch) { return IsUpper(ch) || (ch >= u'a' && ch <= u'z'); }
constexpr bool IsNameStart(char16_t ch) { return IsLetter(ch) || ch == u'_'; }
constexpr bool IsNameChar(char16_t ch) { return IsNameStart(ch) || IsDigit(ch); }
// Digits do not pass, so a caller that must also refuse a digit, as in x1, has to ask IsDigit as
// well.
constexpr bool IsNameOrSeparator(char16_t ch) { return IsNameStart(ch) || ch == u'\'' || ch == u':'; }
constexpr bool IsNameOrSigil(char16_t ch) {
  return IsNameChar(ch) || ch == u'#' || ch == u'$' || ch == u'%' || ch == u'&' || ch == u'*' || ch == u'@';
}
// The first range runs from 0x21 to 0x40 and so takes in the digits, which makes $1 a punctuation
// variable; the second holds "_" and "^", needed for $_ and $^W.
constexpr bool IsPunct(char16_t ch) {
  return (ch >= 0x21 && ch <= 0x40) || (ch >= 0x5B && ch <= 0x60) || (ch >= 0x7B && ch <= 0x7E);
}
// The backslash counts as a sigil here, while IsNameOrSigil leaves it out and takes "#" instead.
constexpr bool IsSigil(char16_t ch) {
  return ch == u'$' || ch == u'%' || ch == u'&' || ch == u'*' || ch == u'@' || ch == u'\\';
}
constexpr bool IsLineEnd(char16_t ch) { return ch == kLF || ch == kCR; }
constexpr bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }
constexpr bool IsQuote(char16_t ch) { return ch == u'"' || ch == u'\'' || ch == u'`'; }

// A unit that opens no bracket closes itself: "{" gives "}", but "/" gives "/".
constexpr char16_t ClosingBracket(char16_t ch) {
  switch (ch) {
    case u'(': return u')';
    case u'<': return u'>';
    case u'[': return u']';
    case u'{': return u'}';
    default: return ch;
  }
}

}  // namespace qm::perlsym
