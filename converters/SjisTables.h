// The Shift_JIS tables, generated from glibc's CP932 into SjisTables.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "converters/EncodeMap.h"

namespace qm::conv::sjis {

// The tables stay inside the library: reached directly, not through the symbol table.
#pragma GCC visibility push(hidden)

// The unit of each single byte; 0 for a lead byte or a byte that means nothing alone (0x00 is U+0000).
extern const uint16_t kSingleByteUnits[256];

inline constexpr uint8_t kFirstLeadByte = 0x80;
inline constexpr uint8_t kFirstTrailByte = 0x40;
inline constexpr int kPairRowSize = 256 - kFirstTrailByte;
// The unit of each pair by lead byte - 0x80 and trail byte; 0 for a pair with no character.
using TPairMap = std::array<std::array<uint16_t, 256>, 256 - kFirstLeadByte>;
extern const TPairMap kPairMap;

// The table unit writes the pair map down as the rows (trail bytes 0x40 to 0xFF) of the lead
// bytes that have pairs; `rowOfLead` names each lead byte's row, row 0 being empty.
template <size_t RowCount>
constexpr TPairMap UnfoldPairRows(const uint8_t (&rowOfLead)[256], const uint16_t (&rows)[RowCount][kPairRowSize]) {
  TPairMap map{};
  for (size_t lead = kFirstLeadByte; lead < 256; ++lead) {
    for (size_t trail = kFirstTrailByte; trail < 256; ++trail) {
      map[lead - kFirstLeadByte][trail] = rows[rowOfLead[lead]][trail - kFirstTrailByte];
    }
  }
  return map;
}

// Encoder: a double-byte code as lead << 8 | trail, a single byte as itself, 0 for none (U+0000
// itself encodes to 0x00).
extern const TEncodeMap kEncodeMap;

#pragma GCC visibility pop

}  // namespace qm::conv::sjis
