#include "editor/search/UnitCount.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

int64_t CountUnit(const char16_t* units, int64_t count, char16_t unit) {
  int64_t found = 0;
  int64_t at = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  while (at + 8 <= count) {
    // Each equal lane takes one from its lane's tally; a lane holds up to 32,767 before the
    // tallies are summed.
    __m128i tally = _mm_setzero_si128();
    const int64_t end = at + std::min<int64_t>((count - at) / 8, 32767) * 8;
    for (; at < end; at += 8) {
      __m128i lanes;
      std::memcpy(&lanes, units + at, sizeof lanes);
      tally = _mm_sub_epi16(tally, _mm_cmpeq_epi16(lanes, wanted));
    }
    const __m128i pairs = _mm_madd_epi16(tally, _mm_set1_epi16(1));
    int32_t sums[4];
    std::memcpy(sums, &pairs, sizeof sums);
    found += int64_t{sums[0]} + sums[1] + sums[2] + sums[3];
  }
#endif
  for (; at < count; ++at) found += units[at] == unit;
  return found;
}

}  // namespace qm
