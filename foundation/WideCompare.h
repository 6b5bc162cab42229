// Bounded compares of UTF-16 code units, exact and with ASCII letters folded.
#pragma once

#include <cstddef>

namespace qm {

// Compares up to maxLen units, not stopping at a zero unit; returns the difference of the
// first unequal pair as unsigned 16-bit values, else 0.
int WideStrLComp(const char16_t* s1, const char16_t* s2, std::size_t maxLen);
// The same after mapping 'a'..'z' to 'A'..'Z'; every other unit compares as it is.
int WideStrLIComp(const char16_t* s1, const char16_t* s2, std::size_t maxLen);

}  // namespace qm
