// The body of a quote-like construct after its opening delimiter: nested pairs of bracketing
// delimiters, and a backslash that keeps the next character from counting.
#pragma once

#include <cstdint>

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
  // How many of the count units from text Closes would pass over, answering false and leaving
  // the state as it is.
  int32_t TakeRun(const char16_t* text, int32_t count) const {
    if (escaped_) return 0;
    int32_t taken = 0;
    while (taken < count && text[taken] != u'\\' && text[taken] != close_ && text[taken] != open_) ++taken;
    return taken;
  }
  char16_t Open() const { return open_; }
  // The whole state in two words, for a token read on from a row start.
  void Save(uint32_t* words) const {
    words[0] = uint32_t{open_} | uint32_t{close_} << 16;
    words[1] = static_cast<uint32_t>(depth_) << 1 | (escaped_ ? 1u : 0u);
  }
  void Restore(const uint32_t* words) {
    open_ = static_cast<char16_t>(words[0] & 0xFFFF);
    close_ = static_cast<char16_t>(words[0] >> 16);
    depth_ = static_cast<int>(words[1] >> 1);
    escaped_ = (words[1] & 1) != 0;
  }
  bool Bracketing() const { return open_ != close_; }

private:
  char16_t open_ = 0;
  char16_t close_ = 0;
  int depth_ = 0;
  bool escaped_ = false;
};

}  // namespace qm
