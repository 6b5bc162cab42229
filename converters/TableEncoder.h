// The encoders' loops from UTF-16 through a table of codes.
//
// Japanese text switches between ASCII and kanji every dozen units or so, and a loop that
// branches on each unit's kind mispredicts at every switch. So eight units go at a time, whatever
// their kinds: their eight codes are read from the table (where ASCII maps to itself), and one
// shuffle, chosen by which of them take two bytes, lays the bytes out in order. Only a stretch of
// 32 ASCII units, as program text has, skips the table. Units that a code writes otherwise (three
// bytes, the substitution byte) are rare; their group of eight goes through the unit-by-unit loop.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "converters/AsciiRun.h"
#include "converters/Codec.h"
#include "converters/CpuFeatures.h"
#include "converters/EncodeMap.h"

#if QM_CONV_X86
#include <immintrin.h>
#endif

namespace qm::conv {

// Encodes the units of [in, stop) one by one: ASCII runs narrowed, every other unit's code taken
// from `map` and written by `putCode(out, code)`, which returns the new end. Advances `in`, `out`.
template <typename PutCode>
inline void EncodeUnitByUnit(const uint8_t*& in, const uint8_t* stop, uint8_t*& out, const TEncodeMap& map,
                             PutCode putCode) {
  while (in < stop) {
    const uint16_t unit = UnitAt(in);
    if (unit < 0x80) {
      NarrowAsciiRun(in, static_cast<size_t>(stop - in) / 2, out, SIZE_MAX);
      continue;
    }
    in += 2;
    out = putCode(out, map[unit]);
  }
}

#if QM_CONV_X86
// For each set of lanes taking two bytes (bit n for lane n), the shuffle that writes the eight
// codes' bytes in order, a two-byte code high byte first, and the number of bytes written.
struct TPairLayouts {
  std::array<std::array<uint8_t, 16>, 256> shuffle{};
  std::array<uint8_t, 256> size{};
};

constexpr TPairLayouts MakePairLayouts() {
  TPairLayouts layouts;
  for (unsigned pairs = 0; pairs < 256; ++pairs) {
    unsigned at = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((pairs >> lane & 1) != 0) layouts.shuffle[pairs][at++] = static_cast<uint8_t>(2 * lane + 1);
      layouts.shuffle[pairs][at++] = static_cast<uint8_t>(2 * lane);
    }
    layouts.size[pairs] = static_cast<uint8_t>(at);
    while (at < 16) layouts.shuffle[pairs][at++] = 0x80;
  }
  return layouts;
}

inline constexpr TPairLayouts kPairLayouts = MakePairLayouts();

// The codes of the eight units at `in`, one 16-bit lane each.
inline __m128i EightCodes(const uint8_t* in, const TEncodeMap& map) {
  uint64_t low;
  uint64_t high;
  std::memcpy(&low, in, 8);
  std::memcpy(&high, in + 8, 8);
  const auto codes = [&map](uint64_t units) {
    return uint64_t{map[units & 0xFFFF]} | uint64_t{map[units >> 16 & 0xFFFF]} << 16 |
           uint64_t{map[units >> 32 & 0xFFFF]} << 32 | uint64_t{map[units >> 48]} << 48;
  };
  return _mm_set_epi64x(static_cast<long long>(codes(high)), static_cast<long long>(codes(low)));
}

// Encodes whole groups of eight UTF-16LE units from `in` while eight remain before `end`; writes
// up to 16 bytes past `out` per group, so the output needs room for two bytes per unit. `Lanes`
// tells from the units and their codes which lanes take two bytes (`Pairs`, all bits of a lane
// set) and which need the unit-by-unit loop (`Others`). Advances `in` and `out`.
template <typename Lanes, typename PutCode>
__attribute__((target("ssse3"))) inline void EncodeEightsAtATime(const uint8_t*& in, const uint8_t* end,
                                                                  uint8_t*& out, const TEncodeMap& map,
                                                                  PutCode putCode) {
  const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (end - in >= 16) {
    // The branch is taken in long ASCII stretches only, where it is predicted well.
    if (end - in >= 64) {
      const __m128i* const at = reinterpret_cast<const __m128i*>(in);
      const __m128i a = _mm_loadu_si128(at), b = _mm_loadu_si128(at + 1), c = _mm_loadu_si128(at + 2),
                    d = _mm_loadu_si128(at + 3);
      const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(any, notAscii), zero)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_packus_epi16(c, d));
        in += 64;
        out += 32;
        continue;
      }
    }
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i codes = EightCodes(in, map);
    if (_mm_movemask_epi8(Lanes::Others(units, codes)) != 0) {
      EncodeUnitByUnit(in, in + 16, out, map, putCode);
      continue;
    }
    const unsigned pairs =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(Lanes::Pairs(codes), zero))) & 0xFF;
    const __m128i shuffle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPairLayouts.shuffle[pairs].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(codes, shuffle));
    out += kPairLayouts.size[pairs];
    in += 16;
  }
}
#endif

// Encodes the units of [in, end) with `map` and `putCode` (see EncodeUnitByUnit): eight at a time
// where the processor allows, by `Lanes` (see EncodeEightsAtATime), the rest one by one.
template <typename Lanes, typename PutCode>
inline void EncodeWithTable(const uint8_t*& in, const uint8_t* end, uint8_t*& out, const TEncodeMap& map,
                            PutCode putCode) {
#if QM_CONV_X86
  if (kHasSsse3) EncodeEightsAtATime<Lanes>(in, end, out, map, putCode);
#endif
  EncodeUnitByUnit(in, end, out, map, putCode);
}

}  // namespace qm::conv
