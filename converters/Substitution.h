// The process-wide substitution settings: the byte that encoders write for a unit the code
// lacks, and the unit that decoders write for a byte sequence that maps to nothing.
#pragma once

#include <cstdint>

namespace qm::conv {

uint8_t SubstitutionByte();
uint16_t SubstitutionUnit();

}  // namespace qm::conv
