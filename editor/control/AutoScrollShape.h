// The outline of the auto-scroll cursor window: arrowheads for the axes that may scroll around
// a centre dot, as the rectangles of a 22 x 22 window, one per band of rows.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/control/PaneRect.h"

namespace qm {

inline constexpr int32_t kAutoScrollWindowSize = 22;

// Empty when neither axis may scroll.
std::vector<TPaneRect> AutoScrollShape(bool horz, bool vert);

}  // namespace qm
