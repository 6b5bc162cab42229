// Whether a control draws no border or a single-line one around its client area.
#pragma once

#include <cstdint>

namespace qm {

enum class TBorderStyle : uint8_t { None, Single };

}  // namespace qm
