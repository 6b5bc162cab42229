// The character sets of the Perl tokenizer's rules. Characters of 256 and above belong to none.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

namespace detail {

// Built at compile time: every rule asks for classes, and a table behind a guarded static cost
// a check on each call.
constexpr std::array<uint16_t, 256> BuildClasses() {
  struct TSet {
    std::u16string_view chars;
    uint16_t classes;
  };
  const TSet sets[] = {
      {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
       kWordStart | kWordChar | kIdentStart | kIdentChar | kLetter | kGlued},
      {u"_", kWordStart | kWordChar | kIdentStart | kIdentChar | kGlued},
      {u"0123456789", kWordChar | kIdentChar | kGlued | kDigit | kHexDigit},
      {u"ABCDEFabcdef", kHexDigit},
      {u":", kIdentStart | kIdentChar},
      {u"'", kIdentStart | kIdentChar | kGlued},
      {u"#$%&*@", kGlued},
      // The comma too, so that a term is expected after it as after "=>".
      {u"!%&*+,-./:<=>?\\^x|~", kOperatorFirst},
  };
  std::array<uint16_t, 256> table{};
  for (const TSet& set : sets)
    for (char16_t ch : set.chars) table[ch] = static_cast<uint16_t>(table[ch] | set.classes);
  return table;
}

inline constexpr std::array<uint16_t, 256> kClasses = BuildClasses();

}  // namespace detail

// The classes of a character, or 0.
constexpr uint32_t ClassesOf(char16_t ch) { return ch < detail::kClasses.size() ? detail::kClasses[ch] : 0; }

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
