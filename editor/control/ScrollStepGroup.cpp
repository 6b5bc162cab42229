// How far one scroll-bar page or skip-button press moves.
#include "editor/control/ScrollStepGroup.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qm {

// Works in 64 bits, so 3 pages of 1000000000 clamp to the int32_t maximum instead of overflowing.
int32_t ScrollStep(const TScrollStepGroup& group, int32_t pageSize) {
  if (group.Kind == TMOXScrollIncKind::siSpecial) return group.Special;
  const int64_t page = pageSize;
  int64_t step = page;
  if (group.PageDiv > 1)
    step = std::min(page * group.PageDiv, int64_t{std::numeric_limits<int32_t>::max()});
  else if (group.PageDiv < -1)
    step = page / std::llabs(int64_t{group.PageDiv});
  // A page of 2 with PageDiv -3 divides to 0 and becomes 1.
  return step <= 0 ? 1 : static_cast<int32_t>(step);
}

}  // namespace qm
