// The character sets of the Perl tokenizer's rules, in one character map of class bits.
#include "perl/highlight/PerlChars.h"

#include <string_view>

namespace qm::perlchars {

namespace {

TMatchTable BuildClasses() {
  const struct {
    std::u16string_view chars;
    uint32_t classes;
  } sets[] = {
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
  // Assign numbers the characters of a set one after another; one character at a time gives
  // each its class bits, added to those it has.
  TMatchTable table;
  for (const auto& set : sets) {
    for (char16_t ch : set.chars) {
      const uint32_t classes = table.Lookup(ch) | set.classes;
      table.Assign(std::u16string_view(&ch, 1), classes);
    }
  }
  return table;
}

}  // namespace

uint32_t ClassesOf(char16_t ch) {
  static const TMatchTable classes = BuildClasses();
  return classes.Lookup(ch);
}

char16_t ClosingDelimiter(char16_t open) {
  switch (open) {
    case u'(': return u')';
    case u'<': return u'>';
    case u'[': return u']';
    case u'{': return u'}';
    default: return open;
  }
}

}  // namespace qm::perlchars
