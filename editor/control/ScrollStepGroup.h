// How far one scroll-bar page or skip-button press moves: a number of pages, a fraction of the
// page or a fixed count.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"

namespace qm {

struct TScrollStepGroup {
  TMOXScrollIncKind Kind = TMOXScrollIncKind::siSamePage;
  int32_t PageDiv = 1;
  TMOXScrollCount Special = 1;

  bool operator==(const TScrollStepGroup&) const = default;
};

// siSpecial gives Special as set; siSamePage gives PageDiv pages for a PageDiv above 1, one
// n-th of the page for a PageDiv of -n below -1, and the whole page for -1, 0 and 1; never less
// than 1.
int32_t ScrollStep(const TScrollStepGroup& group, int32_t pageSize);

}  // namespace qm
