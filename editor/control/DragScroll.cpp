// How fast a button drag scrolls while the pointer is beyond the text area.
#include "editor/control/DragScroll.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

// Within plus or minus INT32_MAX, so that the result may be negated.
int32_t ClampToNegatableInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, -std::numeric_limits<int32_t>::max(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t DragOutsideDistance(int32_t point, int32_t origin, int32_t extent, int32_t first, int32_t visible,
                            int32_t limit) {
  const int64_t d = int64_t(point) - origin;
  if (d >= extent && int64_t(first) + visible < limit) return ClampToNegatableInt32(d - extent + 1);
  if (d < 0 && first > 0) return ClampToNegatableInt32(d);
  return 0;
}

int32_t DragScrollSpeed(int32_t distance) {
  const int64_t d = distance;
  return ClampToNegatableInt32(128 * (d > -5 && d < 5 ? d : 2 * d));
}

}  // namespace qm
