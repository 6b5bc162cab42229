// The body of a quote-like construct after its opening delimiter: nested pairs of bracketing
// delimiters, and a backslash that keeps the next character from counting.
#pragma once

#include "perl/highlight/PerlChars.h"

namespace qm {

class TDelimitedBody {
public:
  void Begin(char16_t open) {
    open_ = open;
    close_ = perlchars::ClosingDelimiter(open);
    depth_ = 1;
    escaped_ = false;
  }
  // True when ch is the closing delimiter of the outermost pair.
  bool Closes(char16_t ch) {
    if (escaped_) {
      escaped_ = false;
      return false;
    }
    if (ch == u'\\') {
      escaped_ = true;
      return false;
    }
    if (ch == close_) return --depth_ == 0;
    if (ch == open_) ++depth_;
    return false;
  }
  char16_t Open() const { return open_; }
  bool Bracketing() const { return open_ != close_; }

private:
  char16_t open_ = 0;
  char16_t close_ = 0;
  int depth_ = 0;
  bool escaped_ = false;
};

}  // namespace qm
