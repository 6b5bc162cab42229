// The character sets of the Perl tokenizer's rules.
#include "perl/highlight/PerlChars.h"

namespace qm::perlchars {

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
