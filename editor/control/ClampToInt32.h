// Narrowing a 64-bit sum of pixels or positions to int32_t, saturating rather than wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qm {

inline int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace qm
