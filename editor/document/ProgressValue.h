// A byte count as a TProcessEvent argument: held within 0 and UINT32_MAX instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qm {

inline uint32_t ProgressValue(int64_t value) {
  return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace qm
