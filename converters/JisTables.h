// The JIS tables, generated from glibc's CP932 and EUC-JP into JisTables.cpp.
#pragma once

#include <cstdint>

#include "converters/EncodeMap.h"

namespace qm::conv::jis {

// The tables stay inside the library: reached directly, not through the symbol table.
#pragma GCC visibility push(hidden)

inline constexpr int kRowCount = 94;
// Units by row and cell (first and second byte minus 0x21); 0 for an empty cell. JIS X 0208 as
// CP932 maps it, with NEC row 13 and the IBM rows 89 to 92.
extern const uint16_t kJisX0208Units[kRowCount][kRowCount];
extern const uint16_t kJisX0212Units[kRowCount][kRowCount];

// Encoder: 0 for none (U+0000 itself is ASCII 0x00); below 0x80 ASCII; 0xA1 to 0xDF a JIS X 0201
// katakana byte (written with bit 7 clear); 0x2121 to 0x7E7E JIS X 0208; with bits 15 and 7 set
// JIS X 0212 (written with them clear).
extern const TEncodeMap kEncodeMap;

#pragma GCC visibility pop

}  // namespace qm::conv::jis
