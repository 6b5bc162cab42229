// Integers as the little-endian bytes that the stored formats hold.
#pragma once

#include <cstdint>
#include <string>

namespace qm::test {

inline std::string U32(uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
  return bytes;
}

inline std::string U16(uint16_t value) { return {static_cast<char>(value), static_cast<char>(value >> 8)}; }

}  // namespace qm::test
