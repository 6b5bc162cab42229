// What each library's own code supplies to the shared Convert loop: the conversion of a block in
// each direction and the end of a stream.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "converters/ConvInfo.h"
#include "converters/ConvOutput.h"

namespace qm::conv {

// True when the encoder hands its output over in stages (TConvOutput::HandOverStage) that may
// span blocks; otherwise the loop hands the output of each block over when the block is done.
extern const bool kEncoderStagesOutput;

// Converts `count` UTF-16LE units, 2 * count bytes at `units`; each unit on its own.
void EncodeUnits(TConvInfo& info, const uint8_t* units, size_t count, TConvOutput& out);
// ConvertFromUnicodeEnd's part of the work.
void FinishEncoding(TConvInfo& info, TConvOutput& out);

// Converts `size` bytes (at most kBlockSize) of the code; state that spans blocks stays in `info`.
void DecodeBytes(TConvInfo& info, const uint8_t* bytes, size_t size, TConvOutput& out);
// ConvertToUnicodeEnd's part: a character cut off by the end of the stream.
void FinishDecoding(TConvInfo& info, TConvOutput& out);

// Writes one UTF-16 unit little-endian.
inline uint8_t* PutUnit(uint8_t* out, uint16_t unit) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &unit, 2);
  } else {
    out[0] = static_cast<uint8_t>(unit);
    out[1] = static_cast<uint8_t>(unit >> 8);
  }
  return out + 2;
}

inline uint16_t UnitAt(const uint8_t* units) {
  if constexpr (std::endian::native == std::endian::little) {
    uint16_t unit;
    std::memcpy(&unit, units, 2);
    return unit;
  }
  return static_cast<uint16_t>(units[0] | units[1] << 8);
}

// Writes a two-byte code, high byte first.
inline uint8_t* PutPair(uint8_t* out, uint16_t code) {
  const uint16_t bytes =
      static_cast<uint16_t>(std::endian::native == std::endian::little ? code >> 8 | code << 8 : code);
  std::memcpy(out, &bytes, 2);
  return out + 2;
}

}  // namespace qm::conv
