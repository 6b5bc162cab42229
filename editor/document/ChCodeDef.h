// The character-code enumeration of the editor (kept with the foundation, whose file histories
// store it) and the set of codes as a byte with bit n for code n.
#pragma once

#include <cstdint>

#include "foundation/CharCode.h"

namespace qm {

using TCharCodeSet = uint8_t;

constexpr TCharCodeSet CharCodeBit(TCharCode code) { return static_cast<TCharCodeSet>(1u << static_cast<unsigned>(code)); }

}  // namespace qm
