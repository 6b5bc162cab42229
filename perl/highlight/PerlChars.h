// The character sets of the Perl tokenizer's rules. Characters of 256 and above belong to none.
#pragma once

#include "perl/highlight/MatchTable.h"

namespace qm::perlchars {

enum TCharClass : uint32_t {
  kWordStart = 1,     // A-Z a-z _
  kWordChar = 2,      // 0-9 A-Z a-z _
  kIdentStart = 4,    // A-Z a-z _ : '
  kIdentChar = 8,     // 0-9 A-Z a-z _ : '
  kLetter = 16,       // A-Z a-z
  kGlued = 32,        // # $ % & ' * 0-9 @ A-Z _ a-z: no keyword, quote-like operator or number after these
  kDigit = 64,
  kHexDigit = 128,
  kOperatorFirst = 256,  // ! % & * + , - . / : < = > ? \ ^ x | ~
};

// The classes of a character, or 0.
uint32_t ClassesOf(char16_t ch);

inline bool IsWordStart(char16_t ch) { return (ClassesOf(ch) & kWordStart) != 0; }
inline bool IsWordChar(char16_t ch) { return (ClassesOf(ch) & kWordChar) != 0; }
inline bool IsIdentStart(char16_t ch) { return (ClassesOf(ch) & kIdentStart) != 0; }
inline bool IsIdentChar(char16_t ch) { return (ClassesOf(ch) & kIdentChar) != 0; }
inline bool IsLetter(char16_t ch) { return (ClassesOf(ch) & kLetter) != 0; }
inline bool IsGlued(char16_t ch) { return (ClassesOf(ch) & kGlued) != 0; }
inline bool IsDigit(char16_t ch) { return (ClassesOf(ch) & kDigit) != 0; }
inline bool IsHexDigit(char16_t ch) { return (ClassesOf(ch) & kHexDigit) != 0; }
inline bool IsOperatorFirst(char16_t ch) { return (ClassesOf(ch) & kOperatorFirst) != 0; }
inline bool IsLowercase(char16_t ch) { return ch >= u'a' && ch <= u'z'; }
inline bool IsCapital(char16_t ch) { return ch >= u'A' && ch <= u'Z'; }
inline bool IsPrintable(char16_t ch) { return ch >= 33 && ch <= 126; }
inline bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }
inline bool IsLineEnd(char16_t ch) { return ch == u'\r' || ch == u'\n'; }
inline bool IsQuote(char16_t ch) { return ch == u'"' || ch == u'\'' || ch == u'`'; }
// The character before a line's first one: none, or a line end.
inline bool IsLineStart(char16_t previous) { return previous == 0 || IsLineEnd(previous); }
// ( < [ { close with ) > ] }; every other delimiter closes itself.
char16_t ClosingDelimiter(char16_t open);

}  // namespace qm::perlchars
