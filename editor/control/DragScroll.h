// How fast a button drag scrolls while the pointer is beyond the text area: the distance
// beyond an edge the view can still scroll past, and the speed it gives (for TTimedScroll).
#pragma once

#include <cstdint>

namespace qm {

// One axis, in pixels: point against the text area starting at origin and extent pixels long,
// showing visible units from first on, of limit units. Positive past the far edge (counted from
// 1 at the edge's first outside pixel), negative before the near edge, 0 inside or where the
// view cannot scroll further that way.
int32_t DragOutsideDistance(int32_t point, int32_t origin, int32_t extent, int32_t first, int32_t visible,
                            int32_t limit);

// 128 x d, doubled from 5 pixels on: a pointer held d pixels out scrolls d / 2 units a second,
// or d units a second from 5 pixels on.
int32_t DragScrollSpeed(int32_t distance);

}  // namespace qm
