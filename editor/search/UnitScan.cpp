// The pattern scans: sixteen places at a compare where the processor has AVX2 (asked once at
// load), eight with SSE2, and unit by unit elsewhere and at the ends.
#include "editor/search/UnitScan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define QM_SCAN_AVX2 1
#else
#define QM_SCAN_AVX2 0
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

#if QM_SCAN_AVX2
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

constexpr int64_t kWideLanes = 16;

template <bool Folded>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i FoldWide(__m256i units) {
  if constexpr (!Folded) return units;
  const __m256i atLeastA = _mm256_cmpgt_epi16(units, _mm256_set1_epi16(u'a' - 1));
  const __m256i atMostZ = _mm256_cmpgt_epi16(_mm256_set1_epi16(u'z' + 1), units);
  return _mm256_sub_epi16(units, _mm256_and_si256(_mm256_and_si256(atLeastA, atMostZ), _mm256_set1_epi16(0x20)));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i LoadWide(const char16_t* units) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units));
}

// As EndsAt, sixteen lanes at once.
template <bool Folded>
[[gnu::target("avx2"), gnu::always_inline]] inline unsigned EndsAtWide(const char16_t* units, int64_t start, int64_t length,
                                                                        __m256i first, __m256i middle, __m256i last) {
  const __m256i heads = _mm256_cmpeq_epi16(FoldWide<Folded>(LoadWide(units + start)), first);
  const __m256i middles = _mm256_cmpeq_epi16(FoldWide<Folded>(LoadWide(units + start + length / 2)), middle);
  const __m256i tails = _mm256_cmpeq_epi16(FoldWide<Folded>(LoadWide(units + start + length - 1)), last);
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(_mm256_and_si256(heads, tails), middles)));
}

// The wide part of the forward scan: start is left where the narrower scans go on.
template <bool Folded>
[[gnu::target("avx2")]] int64_t ForwardWide(const char16_t* units, int64_t& start, int64_t last, const char16_t* key, int64_t length) {
  const __m256i first = _mm256_set1_epi16(static_cast<short>(key[0]));
  const __m256i middle = _mm256_set1_epi16(static_cast<short>(key[length / 2]));
  const __m256i tail = _mm256_set1_epi16(static_cast<short>(key[length - 1]));
  for (; start + kWideLanes - 1 <= last; start += kWideLanes) {
    for (unsigned mask = EndsAtWide<Folded>(units, start, length, first, middle, tail); mask != 0; mask &= mask - 1) {
      const int64_t at = start + std::countr_zero(mask) / 2;
      mask &= mask - 1;  // the lane's second bit
      if (MiddleMatches<Folded>(units + at, key, length)) return at;
    }
  }
  return -1;
}

template <bool Folded>
[[gnu::target("avx2")]] int64_t BackwardWide(const char16_t* units, int64_t& start, int64_t first, const char16_t* key, int64_t length) {
  const __m256i head = _mm256_set1_epi16(static_cast<short>(key[0]));
  const __m256i middle = _mm256_set1_epi16(static_cast<short>(key[length / 2]));
  const __m256i tail = _mm256_set1_epi16(static_cast<short>(key[length - 1]));
  for (; start - (kWideLanes - 1) >= first; start -= kWideLanes) {
    for (unsigned mask = EndsAtWide<Folded>(units, start - (kWideLanes - 1), length, head, middle, tail); mask != 0;) {
      const int high = 31 - std::countl_zero(mask);
      const int64_t at = start - (kWideLanes - 1) + high / 2;
      mask &= ~(3u << (high & ~1));
      if (MiddleMatches<Folded>(units + at, key, length)) return at;
    }
  }
  return -1;
}
#endif

}  // namespace

template <bool Folded>
int64_t FindKeyForward(const char16_t* units, int64_t from, int64_t last, const char16_t* key, int64_t length) {
  int64_t start = from;
#if QM_SCAN_AVX2
  if (kHasAvx2)
    if (const int64_t at = ForwardWide<Folded>(units, start, last, key, length); at >= 0) return at;
#endif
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
#if QM_SCAN_AVX2
  if (kHasAvx2)
    if (const int64_t at = BackwardWide<Folded>(units, start, first, key, length); at >= 0) return at;
#endif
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
