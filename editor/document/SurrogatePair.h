// UTF-16 surrogate pairs: offsets count code units, but a caret or a range end never falls
// between the two halves of a pair.
#pragma once

#include <cstdint>

namespace qm {

inline bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// True when offset lies between the halves of a pair in text[0, length). A lone half is a
// character of its own.
inline bool SplitsSurrogatePair(const char16_t* text, int32_t length, int32_t offset) {
  return text != nullptr && offset > 0 && offset < length && IsHighSurrogate(text[offset - 1]) &&
         IsLowSurrogate(text[offset]);
}

}  // namespace qm
