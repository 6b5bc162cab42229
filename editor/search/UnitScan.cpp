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

// The text mostly comes from memory, not the caches, and the processor's own fetching ahead
// stops at each 4 KB page: the vector scans ask for the text this far ahead themselves (a
// prefetch never faults, so it may point past the buffer).
constexpr int64_t kPrefetchUnits = 1024;

// Asks for the text that many units from at (back for a negative count); the address is worked
// out as a number, as it may lie outside the buffer.
[[gnu::always_inline]] inline void PrefetchFrom(const char16_t* at, int64_t units) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(at) + static_cast<uintptr_t>(units * 2)));
}

// A folded key unit is told in the text by one bit set and one compare: a key letter A-Z stands
// where the unit with 0x20 set is its a-z form (only A-Z and a-z give that), any other key unit
// where the unit equals it (folding moves nothing else, and nothing onto it).
template <bool Folded>
char16_t ProbeBit(char16_t keyUnit) {
  return Folded && keyUnit >= u'A' && keyUnit <= u'Z' ? char16_t{0x20} : char16_t{0};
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

// One key unit in every lane: the bit to set in the text's units (see ProbeBit) and the value
// they then equal.
template <bool Folded>
struct TLaneProbe {
  __m128i Bit;
  __m128i Value;

  explicit TLaneProbe(char16_t keyUnit)
      : Bit(_mm_set1_epi16(static_cast<short>(ProbeBit<Folded>(keyUnit)))),
        Value(_mm_set1_epi16(static_cast<short>(keyUnit | ProbeBit<Folded>(keyUnit)))) {}

  [[gnu::always_inline]] __m128i Matches(__m128i units) const {
    if constexpr (Folded) units = _mm_or_si128(units, Bit);
    return _mm_cmpeq_epi16(units, Value);
  }
};

// The key's units a candidate is told by: the first, the middle and the last.
template <bool Folded>
struct TProbe {
  TLaneProbe<Folded> First;
  TLaneProbe<Folded> Middle;
  TLaneProbe<Folded> Last;
  int64_t MiddleAt;

  TProbe(const char16_t* key, int64_t length)
      : First(key[0]), Middle(key[length / 2]), Last(key[length - 1]), MiddleAt(length / 2) {}
};

// Two mask bits per lane where the first unit stands at start + lane, the middle one at
// start + lane + length / 2 and the last at start + lane + length - 1. The text comes from
// memory faster than these compares use it, so the third costs nothing and spares compares
// of whole keys.
template <bool Folded>
[[gnu::always_inline]] inline unsigned EndsAt(const char16_t* units, int64_t start, int64_t length, const TProbe<Folded>& probe) {
  const __m128i heads = probe.First.Matches(Load(units + start));
  const __m128i middles = probe.Middle.Matches(Load(units + start + probe.MiddleAt));
  const __m128i tails = probe.Last.Matches(Load(units + start + length - 1));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(heads, tails), middles)));
}
#endif

#if QM_SCAN_AVX2
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

constexpr int64_t kWideLanes = 16;

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i LoadWide(const char16_t* units) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units));
}

// As TLaneProbe, sixteen lanes wide; made and used only in code built for AVX2.
template <bool Folded>
struct TWideProbe {
  __m256i Bit;
  __m256i Value;
};

template <bool Folded>
[[gnu::target("avx2"), gnu::always_inline]] inline TWideProbe<Folded> WideProbe(char16_t keyUnit) {
  return {_mm256_set1_epi16(static_cast<short>(ProbeBit<Folded>(keyUnit))),
          _mm256_set1_epi16(static_cast<short>(keyUnit | ProbeBit<Folded>(keyUnit)))};
}

template <bool Folded>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i MatchesWide(__m256i units, const TWideProbe<Folded>& probe) {
  if constexpr (Folded) units = _mm256_or_si256(units, probe.Bit);
  return _mm256_cmpeq_epi16(units, probe.Value);
}

// As EndsAt, sixteen lanes at once.
template <bool Folded>
[[gnu::target("avx2"), gnu::always_inline]] inline unsigned EndsAtWide(const char16_t* units, int64_t start, int64_t length,
                                                                        const TWideProbe<Folded>& first,
                                                                        const TWideProbe<Folded>& middle,
                                                                        const TWideProbe<Folded>& last) {
  const __m256i heads = MatchesWide(LoadWide(units + start), first);
  const __m256i middles = MatchesWide(LoadWide(units + start + length / 2), middle);
  const __m256i tails = MatchesWide(LoadWide(units + start + length - 1), last);
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(_mm256_and_si256(heads, tails), middles)));
}

// The wide part of the forward scan: start is left where the narrower scans go on.
template <bool Folded>
[[gnu::target("avx2")]] int64_t ForwardWide(const char16_t* units, int64_t& start, int64_t last, const char16_t* key, int64_t length) {
  const TWideProbe<Folded> first = WideProbe<Folded>(key[0]);
  const TWideProbe<Folded> middle = WideProbe<Folded>(key[length / 2]);
  const TWideProbe<Folded> tail = WideProbe<Folded>(key[length - 1]);
  for (; start + kWideLanes - 1 <= last; start += kWideLanes) {
    PrefetchFrom(units + start, kPrefetchUnits);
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
  const TWideProbe<Folded> head = WideProbe<Folded>(key[0]);
  const TWideProbe<Folded> middle = WideProbe<Folded>(key[length / 2]);
  const TWideProbe<Folded> tail = WideProbe<Folded>(key[length - 1]);
  for (; start - (kWideLanes - 1) >= first; start -= kWideLanes) {
    PrefetchFrom(units + start, -kPrefetchUnits);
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
  const TProbe<Folded> probe(key, length);
  for (; start + kLanes - 1 <= last; start += kLanes) {
    PrefetchFrom(units + start, kPrefetchUnits);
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
  const TProbe<Folded> probe(key, length);
  // Lanes cover [start - 7, start]; the highest lane first.
  for (; start - (kLanes - 1) >= first; start -= kLanes) {
    PrefetchFrom(units + start, -kPrefetchUnits);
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
