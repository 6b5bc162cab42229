// The encoders' map from UTF-16 units to codes: one page of 256 codes per high byte of the unit;
// page 0 is empty and stands for every page that holds no code.
#pragma once

#include <cstdint>

namespace qm::conv {

inline constexpr int kEncodePageSize = 256;

inline uint16_t LookUpCode(const uint8_t* pageOfHighByte, const uint16_t (*pages)[kEncodePageSize], uint16_t unit) {
  return pages[pageOfHighByte[unit >> 8]][unit & 0xFF];
}

}  // namespace qm::conv
