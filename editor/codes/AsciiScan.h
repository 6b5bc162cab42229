// Word-at-a-time scans over runs of 7-bit bytes, shared by the code analyzer and the readers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace qm {

namespace ascii_scan_detail {

constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x0101010101010101ull;

inline uint64_t LoadWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Bit 7 of each byte of the result is set where word holds a byte equal to value (and may be
// set above the first such byte, which the callers' byte loop makes harmless).
inline uint64_t BytesEqual(uint64_t word, uint8_t value) {
  const uint64_t x = word ^ (kLowBits * value);
  return (x - kLowBits) & ~x & kHighBits;
}

}  // namespace ascii_scan_detail

// The first byte of [p, end) of value 0x80 or more, or end.
inline const uint8_t* SkipAscii(const uint8_t* p, const uint8_t* end) {
  using namespace ascii_scan_detail;
  while (end - p >= 8) {
    const uint64_t high = LoadWord(p) & kHighBits;
    if (high != 0) {
      if constexpr (std::endian::native == std::endian::little) return p + std::countr_zero(high) / 8;
      break;
    }
    p += 8;
  }
  while (p < end && *p < 0x80) ++p;
  return p;
}

// The first byte of [p, end) of value 0x80 or more or equal to stop, or end.
inline const uint8_t* SkipAsciiExcept(const uint8_t* p, const uint8_t* end, uint8_t stop) {
  using namespace ascii_scan_detail;
  while (end - p >= 8) {
    const uint64_t word = LoadWord(p);
    if (((word & kHighBits) | BytesEqual(word, stop)) != 0) break;
    p += 8;
  }
  while (p < end && *p < 0x80 && *p != stop) ++p;
  return p;
}

}  // namespace qm
