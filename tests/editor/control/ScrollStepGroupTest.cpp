/*
 * Checks the step that a scroll group yields for a page size, one table row per rule. A negative
 * divisor divides the page and a positive one multiplies it, with the result held between 1 and
 * INT32_MAX.
 */
#include "editor/control/ScrollStepGroup.h"

#include <gtest/gtest.h>

#include <climits>

namespace qm {
namespace {

struct StepCase {
  const char* name;
  TScrollStepGroup group;
  int32_t pageSize;
  int32_t step;
};

TEST(ScrollStepGroup, StepOfAGroupOverAPage) {
  using enum TMOXScrollIncKind;
  // Division rounds down: 30 / 4 gives 7, while 2 / 3 gives 0 and is raised to 1. In the special
  // row the step is the group's third value, 7, whatever the page.
  const StepCase cases[] = {
      {"a third of a two-row page is one row, not none", {siSamePage, -3, 1}, 2, 1},
      {"divisor 0 gives the whole page", {siSamePage, 0, 1}, 30, 30},
      {"divisor -1 gives the whole page", {siSamePage, -1, 1}, 30, 30},
      {"divisor 1 gives the whole page", {siSamePage, 1, 1}, 30, 30},
      {"divisor -2 gives half the page", {siSamePage, -2, 1}, 30, 15},
      {"divisor -4 gives a quarter of the page", {siSamePage, -4, 1}, 30, 7},
      {"divisor 2 gives two pages", {siSamePage, 2, 1}, 30, 60},
      {"divisor 4 gives four pages", {siSamePage, 4, 1}, 30, 120},
      {"many pages stop at the largest step", {siSamePage, INT32_MAX, 1}, 30, INT32_MAX},
      {"the smallest divisor counts as its absolute value", {siSamePage, INT32_MIN, 1}, 30, 1},
      {"an empty page still moves one", {siSamePage, 1, 1}, 0, 1},
      {"special is taken as set", {siSpecial, 3, 7}, 30, 7},
  };
  for (const StepCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ScrollStep(row.group, row.pageSize), row.step);
  }
}

}  // namespace
}  // namespace qm
