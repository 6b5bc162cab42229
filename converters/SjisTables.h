// The Shift_JIS tables, generated from glibc's CP932 into SjisTables.cpp.
#pragma once

#include <cstdint>

#include "converters/EncodeMap.h"

namespace qm::conv::sjis {

// The unit of each single byte; 0 for a lead byte or a byte that means nothing alone (0x00 is U+0000).
extern const uint16_t kSingleByteUnits[256];

inline constexpr uint8_t kFirstTrailByte = 0x40;
inline constexpr int kPairRowSize = 256 - kFirstTrailByte;
// The row of kPairUnits that holds a lead byte's pairs, indexed by trail byte - 0x40; row 0 is
// empty and serves every byte that leads no pair.
extern const uint8_t kPairRowOfLead[256];
extern const uint16_t kPairUnits[][kPairRowSize];

// Encoder: a double-byte code as lead << 8 | trail, a single byte as itself, 0 for none (U+0000
// itself encodes to 0x00).
extern const uint8_t kEncodePageOfHighByte[256];
extern const uint16_t kEncodePages[][kEncodePageSize];

}  // namespace qm::conv::sjis
