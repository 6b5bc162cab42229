// Code-unit ranges and a search over a constant table of them that the compiler unrolls into a
// tree of comparisons against immediates, so a look-up reads no table at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace qm {

// An inclusive range of UTF-16 code units.
struct TCharRange {
  char16_t First;
  char16_t Last;
};

// True when c lies in one of Ranges[Lo..Hi), which are sorted and disjoint.
template <const auto& Ranges, std::size_t Lo = 0, std::size_t Hi = std::size(Ranges)>
constexpr bool InRangeTree(uint32_t c) {
  if constexpr (Lo == Hi) {
    return false;
  } else {
    constexpr std::size_t Mid = Lo + (Hi - Lo) / 2;
    constexpr uint32_t First = Ranges[Mid].First;
    constexpr uint32_t Last = Ranges[Mid].Last;
    if (c < First) return InRangeTree<Ranges, Lo, Mid>(c);
    if (c > Last) return InRangeTree<Ranges, Mid + 1, Hi>(c);
    return true;
  }
}

// The Value of the entry of Ranges[Lo..Hi) whose First..Last holds c, or Miss when none does;
// the entries are sorted and disjoint.
template <const auto& Ranges, auto Miss, std::size_t Lo = 0, std::size_t Hi = std::size(Ranges)>
constexpr decltype(Miss) RangeTreeValue(uint32_t c) {
  if constexpr (Lo == Hi) {
    return Miss;
  } else {
    constexpr std::size_t Mid = Lo + (Hi - Lo) / 2;
    constexpr uint32_t First = Ranges[Mid].First;
    constexpr uint32_t Last = Ranges[Mid].Last;
    constexpr decltype(Miss) Value = Ranges[Mid].Value;
    if (c < First) return RangeTreeValue<Ranges, Miss, Lo, Mid>(c);
    if (c > Last) return RangeTreeValue<Ranges, Miss, Mid + 1, Hi>(c);
    return Value;
  }
}

// True when every range is well formed and lies wholly before the next one.
template <typename Range, std::size_t N>
constexpr bool RangesAreSortedAndDisjoint(const Range (&ranges)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (ranges[i].First > ranges[i].Last) return false;
    if (i > 0 && ranges[i - 1].Last >= ranges[i].First) return false;
  }
  return true;
}

}  // namespace qm
