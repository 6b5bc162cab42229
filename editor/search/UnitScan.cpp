// The pattern scans, with SSE2 where the processor has it and unit by unit elsewhere.
#include "editor/search/UnitScan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

namespace {

template <bool Folded>
char16_t Fold(char16_t unit) {
  if constexpr (Folded) return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
  return unit;
}

// Whether the key stands at units; its first and last units are known to match.
template <bool Folded>
bool MiddleMatches(const char16_t* units, const char16_t* key, int64_t length) {
  for (int64_t i = 1; i + 1 < length; ++i)
    if (Fold<Folded>(units[i]) != key[i]) return false;
  return true;
}

#if defined(__SSE2__)
constexpr int64_t kLanes = 8;

__m128i Load(const char16_t* units) {
  __m128i vector;
  std::memcpy(&vector, units, sizeof vector);
  return vector;
}

// a-z less 0x20; units from 0x8000 compare as negative numbers and stay as they are.
template <bool Folded>
__m128i FoldLanes(__m128i units) {
  if constexpr (!Folded) return units;
  const __m128i atLeastA = _mm_cmpgt_epi16(units, _mm_set1_epi16(u'a' - 1));
  const __m128i atMostZ = _mm_cmpgt_epi16(_mm_set1_epi16(u'z' + 1), units);
  return _mm_sub_epi16(units, _mm_and_si128(_mm_and_si128(atLeastA, atMostZ), _mm_set1_epi16(0x20)));
}

// The key's units a candidate is told by: the first, the middle and the last.
struct TProbe {
  __m128i First;
  __m128i Middle;
  __m128i Last;
  int64_t MiddleAt;

  TProbe(const char16_t* key, int64_t length)
      : First(_mm_set1_epi16(static_cast<short>(key[0]))),
        Middle(_mm_set1_epi16(static_cast<short>(key[length / 2]))),
        Last(_mm_set1_epi16(static_cast<short>(key[length - 1]))),
        MiddleAt(length / 2) {}
};

// Two mask bits per lane where the first unit stands at start + lane, the middle one at
// start + lane + length / 2 and the last at start + lane + length - 1. The text comes from
// memory faster than these compares use it, so the third costs nothing and spares compares
// of whole keys.
template <bool Folded>
[[gnu::always_inline]] inline unsigned EndsAt(const char16_t* units, int64_t start, int64_t length, const TProbe& probe) {
  const __m128i heads = _mm_cmpeq_epi16(FoldLanes<Folded>(Load(units + start)), probe.First);
  const __m128i middles = _mm_cmpeq_epi16(FoldLanes<Folded>(Load(units + start + probe.MiddleAt)), probe.Middle);
  const __m128i tails = _mm_cmpeq_epi16(FoldLanes<Folded>(Load(units + start + length - 1)), probe.Last);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(heads, tails), middles)));
}
#endif

}  // namespace

template <bool Folded>
int64_t FindKeyForward(const char16_t* units, int64_t from, int64_t last, const char16_t* key, int64_t length) {
  int64_t start = from;
#if defined(__SSE2__)
  const TProbe probe(key, length);
  for (; start + kLanes - 1 <= last; start += kLanes) {
    for (unsigned mask = EndsAt<Folded>(units, start, length, probe); mask != 0; mask &= mask - 1) {
      const int64_t at = start + std::countr_zero(mask) / 2;
      mask &= mask - 1;  // the lane's second bit
      if (MiddleMatches<Folded>(units + at, key, length)) return at;
    }
  }
#endif
  for (; start <= last; ++start)
    if (Fold<Folded>(units[start]) == key[0] && Fold<Folded>(units[start + length - 1]) == key[length - 1] &&
        MiddleMatches<Folded>(units + start, key, length))
      return start;
  return -1;
}

template <bool Folded>
int64_t FindKeyBackward(const char16_t* units, int64_t from, int64_t first, const char16_t* key, int64_t length) {
  int64_t start = from;
#if defined(__SSE2__)
  const TProbe probe(key, length);
  // Lanes cover [start - 7, start]; the highest lane first.
  for (; start - (kLanes - 1) >= first; start -= kLanes) {
    for (unsigned mask = EndsAt<Folded>(units, start - (kLanes - 1), length, probe); mask != 0;) {
      const int high = 31 - std::countl_zero(mask);
      const int64_t at = start - (kLanes - 1) + high / 2;
      mask &= ~(3u << (high & ~1));
      if (MiddleMatches<Folded>(units + at, key, length)) return at;
    }
  }
#endif
  for (; start >= first; --start)
    if (Fold<Folded>(units[start]) == key[0] && Fold<Folded>(units[start + length - 1]) == key[length - 1] &&
        MiddleMatches<Folded>(units + start, key, length))
      return start;
  return -1;
}

template int64_t FindKeyForward<false>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);
template int64_t FindKeyForward<true>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);
template int64_t FindKeyBackward<false>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);
template int64_t FindKeyBackward<true>(const char16_t*, int64_t, int64_t, const char16_t*, int64_t);

}  // namespace qm
