// The EUC-JP tables, generated from glibc's CP932, EUC-JP and EUC-JP-MS into EucTables.cpp.
#pragma once

#include <cstdint>

#include "converters/EncodeMap.h"

namespace qm::conv::euc {

// The tables stay inside the library: reached directly, not through the symbol table.
#pragma GCC visibility push(hidden)

inline constexpr int kRowCount = 94;
// Units by row and cell (first and second byte minus 0xA1); 0 for an empty cell. JIS X 0208 as
// CP932 maps it, with NEC row 13 and the IBM rows 89 to 92.
extern const uint16_t kJisX0208Units[kRowCount][kRowCount];
// JIS X 0212 (after 0x8F), with the ideographs of row 84 that the IBM extensions add.
extern const uint16_t kJisX0212Units[kRowCount][kRowCount];

// Encoder: 0 for none (U+0000 itself encodes to 0x00); below 0x80 one byte; with bit 7 set two
// bytes (JIS X 0208, or 0x8E and a katakana byte); otherwise JIS X 0212, written as 0x8F, the high
// byte and the low byte with bit 7 set.
extern const TEncodeMap kEncodeMap;

#pragma GCC visibility pop

}  // namespace qm::conv::euc
