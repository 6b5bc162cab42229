// Runs of JIS X 0208 pairs, the kanji of most Japanese text in 7-bit JIS, decoded many pairs at a
// time: eight with SSE2, sixteen with AVX2's gather.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converters/Codec.h"
#include "converters/CpuFeatures.h"
#include "converters/JisTables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if QM_CONV_X86
#include <immintrin.h>
#endif

namespace qm::conv {

// Decodes the JIS X 0208 pairs at the start of [in, end) to UTF-16LE at out, stopping before the
// first byte that cannot be part of one, and advances in and out past them. Eight pairs are looked
// at together; of those, the pairs before the first byte out of range are kept. May write up to 16
// bytes past the new out, within the two bytes of output per byte of input.
inline void DecodeX0208Pairs(const uint8_t*& in, const uint8_t* end, uint8_t*& out, uint16_t substitute) {
#if defined(__SSE2__)
  const __m128i sevenBits = _mm_set1_epi8(0x7F);
  const __m128i first = _mm_set1_epi8(0x21);
  const __m128i last = _mm_set1_epi8(jis::kRowCount - 1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i lowBytes = _mm_set1_epi16(0xFF);
  const __m128i rowLength = _mm_set1_epi16(jis::kRowCount);
  // The grid as one array of kRowCount * kRowCount units, indexed by row * kRowCount + cell.
  const auto* const grid = reinterpret_cast<const uint16_t*>(jis::kJisX0208Units);
  const __m128i substitutes = _mm_set1_epi16(static_cast<short>(substitute));
  while (end - in >= 16) {
    // Each byte less 0x21, with bit 7 cleared first: 0 to 93 for the bytes of a pair.
    const __m128i offsets =
        _mm_sub_epi8(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), sevenBits), first);
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(offsets, zero), _mm_cmpgt_epi8(offsets, last));
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(outside)) | 0x10000u;
    const int pairs = __builtin_ctz(stops) / 2;
    // Each pair's index in the grid (the first byte is the low one); the bytes out of range count
    // as 0x21, and what they give is not kept.
    const __m128i inside = _mm_andnot_si128(outside, offsets);
    const __m128i indexes =
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(inside, lowBytes), rowLength), _mm_srli_epi16(inside, 8));
    // Looked up lane by lane, in registers: a store of eight units read back whole would wait.
    __m128i found = _mm_cvtsi32_si128(grid[_mm_extract_epi16(indexes, 0)]);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 1)], 1);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 2)], 2);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 3)], 3);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 4)], 4);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 5)], 5);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 6)], 6);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 7)], 7);
    const __m128i empty = _mm_cmpeq_epi16(found, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_andnot_si128(empty, found), _mm_and_si128(empty, substitutes)));
    in += 2 * pairs;
    out += 2 * pairs;
    if (pairs < 8) return;
  }
#endif
  while (end - in >= 2) {
    const unsigned row = (in[0] & 0x7Fu) - 0x21u;
    const unsigned cell = (in[1] & 0x7Fu) - 0x21u;
    if (row >= jis::kRowCount || cell >= jis::kRowCount) break;
    const uint16_t unit = jis::kJisX0208Units[row][cell];
    out = PutUnit(out, unit != 0 ? unit : substitute);
    in += 2;
  }
}

#if QM_CONV_X86
// The JIS X 0208 grid as one array indexed by row * kRowCount + cell, with one unit more at the
// end: the gather reads four bytes for each unit it wants.
struct TJisGatherGrid {
  uint16_t units[jis::kRowCount * jis::kRowCount + 1];
};
inline const TJisGatherGrid kJisGatherGrid = [] {
  TJisGatherGrid grid{};
  const auto* const source = reinterpret_cast<const uint16_t*>(jis::kJisX0208Units);
  for (int i = 0; i < jis::kRowCount * jis::kRowCount; ++i) grid.units[i] = source[i];
  return grid;
}();

// DecodeX0208Pairs sixteen pairs at a time while at least 32 bytes remain (callers check
// kHasAvx2 first); true when it stopped before a byte that cannot be part of a pair. May write up
// to 32 bytes past the new out, within the two bytes of output per byte of input.
__attribute__((target("avx2"))) inline bool DecodeX0208PairsWide(const uint8_t*& in,
                                                                                        const uint8_t* end,
                                                                                        uint8_t*& out,
                                                                                        uint16_t substitute) {
  const __m256i sevenBits = _mm256_set1_epi8(0x7F);
  const __m256i first = _mm256_set1_epi8(0x21);
  const __m256i last = _mm256_set1_epi8(jis::kRowCount - 1);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lowBytes = _mm256_set1_epi16(0xFF);
  const __m256i rowLength = _mm256_set1_epi16(jis::kRowCount);
  const __m256i lowUnits = _mm256_set1_epi32(0xFFFF);
  const __m256i substitutes = _mm256_set1_epi16(static_cast<short>(substitute));
  const auto* const grid = reinterpret_cast<const int*>(kJisGatherGrid.units);
  while (end - in >= 32) {
    const __m256i offsets = _mm256_sub_epi8(
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), sevenBits), first);
    const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi8(zero, offsets), _mm256_cmpgt_epi8(offsets, last));
    const uint64_t stops = static_cast<uint32_t>(_mm256_movemask_epi8(outside)) | (uint64_t{1} << 32);
    const int pairs = __builtin_ctzll(stops) / 2;
    const __m256i inside = _mm256_andnot_si256(outside, offsets);
    const __m256i indexes = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(inside, lowBytes), rowLength),
                                             _mm256_srli_epi16(inside, 8));
    const __m256i low = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(indexes));
    const __m256i high = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(indexes, 1));
    const __m256i foundLow = _mm256_and_si256(_mm256_i32gather_epi32(grid, low, 2), lowUnits);
    const __m256i foundHigh = _mm256_and_si256(_mm256_i32gather_epi32(grid, high, 2), lowUnits);
    // The pack works within each 16-byte half: its quarters come out in the order 0, 2, 1, 3.
    const __m256i found = _mm256_permute4x64_epi64(_mm256_packus_epi32(foundLow, foundHigh), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_blendv_epi8(found, substitutes, _mm256_cmpeq_epi16(found, zero)));
    in += 2 * pairs;
    out += 2 * pairs;
    if (pairs < 16) return true;
  }
  return false;
}
#endif

}  // namespace qm::conv
