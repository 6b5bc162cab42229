// Counting the question marks of converted bytes: the converters write one for a character they
// cannot convert, so the count beside the text's own tells how many were substituted.
#pragma once

#include <cstdint>
#include <cstring>

namespace qm {

// The '?' bytes among count bytes. Text holds few, so each search skips a long run at once.
inline int64_t CountQuestionMarks(const uint8_t* bytes, int32_t count) {
  int64_t questions = 0;
  const uint8_t* const end = bytes + (count > 0 ? count : 0);
  for (const uint8_t* p = bytes; p < end; ++p) {
    p = static_cast<const uint8_t*>(std::memchr(p, '?', static_cast<size_t>(end - p)));
    if (p == nullptr) break;
    ++questions;
  }
  return questions;
}

}  // namespace qm
