// Runs of ASCII, the larger part of most Japanese program text, copied sixteen bytes or eight
// units at a time where the processor allows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converters/CpuFeatures.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if QM_CONV_X86
#include <immintrin.h>
#endif

namespace qm::conv {

// Widens the bytes below 0x80 at the start of [in, end) to UTF-16LE units at out, stopping before
// the first byte at or above 0x80 and, when stopAtEscape is set, before the first ESC (0x1B).
// Advances in and out past what it copied. May write up to 32 bytes past the new out, so the
// output needs room for two bytes per input byte.
inline void WidenAsciiRun(const uint8_t*& in, const uint8_t* end, uint8_t*& out, bool stopAtEscape) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i escape = _mm_set1_epi8(0x1B);
  while (end - in >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(bytes, zero));
    int stops = _mm_movemask_epi8(bytes);
    if (stopAtEscape) stops |= _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, escape));
    if (stops != 0) {
      const int run = __builtin_ctz(static_cast<unsigned>(stops));
      in += run;
      out += 2 * run;
      return;
    }
    in += 16;
    out += 32;
  }
#endif
  while (in < end && *in < 0x80 && !(stopAtEscape && *in == 0x1B)) {
    out[0] = *in++;
    out[1] = 0;
    out += 2;
  }
}

#if QM_CONV_X86
// WidenAsciiRun 32 bytes at a time while at least 32 remain (callers check kHasAvx2 first); true
// when it stopped before a byte it does not copy. May write up to 64 bytes past the new out,
// within the two bytes of output per byte of input.
__attribute__((target("avx2"))) inline bool WidenAsciiRunWide(const uint8_t*& in,
                                                                                     const uint8_t* end,
                                                                                     uint8_t*& out,
                                                                                     bool stopAtEscape) {
  const __m256i escape = _mm256_set1_epi8(0x1B);
  while (end - in >= 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    unsigned stops = static_cast<unsigned>(_mm256_movemask_epi8(bytes));
    if (stopAtEscape) stops |= static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, escape)));
    if (stops != 0) {
      const int run = __builtin_ctz(stops);
      in += run;
      out += 2 * run;
      return true;
    }
    in += 32;
    out += 64;
  }
  return false;
}
#endif

// Narrows the UTF-16LE units below U+0080 at the start of [in, in + 2 * count) to bytes at out,
// at most maxUnits of them, stopping before the first other unit. Advances in and out past what
// it copied and returns the number of units. May write up to 8 bytes past the new out.
inline size_t NarrowAsciiRun(const uint8_t*& in, size_t count, uint8_t*& out, size_t maxUnits) {
  const size_t limit = count < maxUnits ? count : maxUnits;
  // A lone unit, as a space or a mark between Japanese words is, goes without the wide copy.
  if (limit > 0 && in[1] == 0 && in[0] < 0x80 && (limit == 1 || in[3] != 0 || in[2] >= 0x80)) {
    *out++ = in[0];
    in += 2;
    return 1;
  }
  size_t done = 0;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (limit - done >= 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
    const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), zero));
    if (ascii != 0xFFFF) {
      const int run = __builtin_ctz(static_cast<unsigned>(~ascii)) / 2;
      in += 2 * run;
      out += run;
      return done + static_cast<size_t>(run);
    }
    in += 16;
    out += 8;
    done += 8;
  }
#endif
  while (done < limit && in[1] == 0 && in[0] < 0x80) {
    *out++ = in[0];
    in += 2;
    ++done;
  }
  return done;
}

}  // namespace qm::conv
