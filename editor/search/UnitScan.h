// Finding a pattern of UTF-16 units in a buffer: the first, the middle and the last unit of the
// pattern are looked for together, eight places at a compare where the processor has SSE2, and
// the other units are compared only where all three stand. Folded, a-z compare equal to A-Z (the
// key is given folded already).
#pragma once

#include <cstdint>

namespace qm {

// The first start in [from, last] at which the whole key stands, or -1. Starts up to last must
// leave room for the key within the buffer.
template <bool Folded>
int64_t FindKeyForward(const char16_t* units, int64_t from, int64_t last, const char16_t* key, int64_t length);
// The last start in [first, from] at which the whole key stands, or -1.
template <bool Folded>
int64_t FindKeyBackward(const char16_t* units, int64_t from, int64_t first, const char16_t* key, int64_t length);

extern template int64_t FindKeyForward<false>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);
extern template int64_t FindKeyForward<true>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);
extern template int64_t FindKeyBackward<false>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);
extern template int64_t FindKeyBackward<true>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);

}  // namespace qm
