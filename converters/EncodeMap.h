// The encoders' map from UTF-16 units to codes, one code per unit. The table units write it down
// compactly, as a page of 256 codes per high byte of the unit with empty pages left out, and
// unfold it when they are compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm::conv {

inline constexpr int kEncodePageSize = 256;
using TEncodeMap = std::array<uint16_t, 0x10000>;

// `pageOfHighByte` names for each high byte its page in `pages`; page 0 is empty.
template <size_t PageCount>
constexpr TEncodeMap UnfoldEncodePages(const uint8_t (&pageOfHighByte)[256],
                                       const uint16_t (&pages)[PageCount][kEncodePageSize]) {
  TEncodeMap map{};
  for (size_t unit = 0; unit < map.size(); ++unit) map[unit] = pages[pageOfHighByte[unit >> 8]][unit & 0xFF];
  return map;
}

}  // namespace qm::conv
