// Bounded compares of UTF-16 code units, exact and with ASCII letters folded.
#include "foundation/WideCompare.h"

namespace qm {

namespace {

int AsciiUpper(char16_t unit) { return (unit >= u'a' && unit <= u'z') ? unit - (u'a' - u'A') : unit; }

}  // namespace

int WideStrLComp(const char16_t* s1, const char16_t* s2, std::size_t maxLen) {
  for (std::size_t i = 0; i < maxLen; ++i)
    if (s1[i] != s2[i]) return int{s1[i]} - int{s2[i]};
  return 0;
}

int WideStrLIComp(const char16_t* s1, const char16_t* s2, std::size_t maxLen) {
  for (std::size_t i = 0; i < maxLen; ++i) {
    const int a = AsciiUpper(s1[i]), b = AsciiUpper(s2[i]);
    if (a != b) return a - b;
  }
  return 0;
}

}  // namespace qm
