// How far one scroll-bar page or skip-button press moves.
#include "editor/control/ScrollStepGroup.h"

#include <cstdlib>

namespace qm {

int32_t ScrollStep(const TScrollStepGroup& group, int32_t pageSize) {
  if (group.Kind == TMOXScrollIncKind::siSpecial) return group.Special;
  int64_t divisor = std::llabs(int64_t{group.PageDiv});
  if (divisor <= 1) divisor = 1;
  const int64_t step = int64_t{pageSize} / divisor;
  return step <= 0 ? 1 : static_cast<int32_t>(step);
}

}  // namespace qm
