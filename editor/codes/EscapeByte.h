// The ESC byte that opens a JIS shift sequence, shared by the byte follower and the boundary finder.
#pragma once

#include <cstdint>

namespace qm {

inline constexpr uint8_t kEscapeByte = 0x1B;

}  // namespace qm
