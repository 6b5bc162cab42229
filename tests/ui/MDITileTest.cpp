/*
 * Compares the rectangles MDITileRects returns with a table of expected ones, covering rounding,
 * an offset area and the empty cases without creating a window.
 */
#include "ui/MDITile.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

TEST(MDITileRects, WindowsShareTheAreaExactlyInTheirDirection) {
  struct Row {
    const char* name;
    QRect area;
    int count;
    TMDITileDirection direction;
    std::vector<QRect> rects;
  };
  using D = TMDITileDirection;
  // Each edge is the rounded-down share of the length: 200 over three windows has edges at 0, 66,
  // 133 and 200, so heights of 66, 67 and 67. Two pixels over three windows give edges 0, 0, 1 and
  // 2, leaving the first window no height.
  const Row rows[] = {
      {"one window fills it", {0, 0, 300, 200}, 1, D::Horizontal, {{0, 0, 300, 200}}},
      {"horizontal stacks top to bottom, the rounding going down",
       {0, 0, 300, 200},
       3,
       D::Horizontal,
       {{0, 0, 300, 66}, {0, 66, 300, 67}, {0, 133, 300, 67}}},
      {"vertical sets side by side",
       {0, 0, 300, 200},
       3,
       D::Vertical,
       {{0, 0, 100, 200}, {100, 0, 100, 200}, {200, 0, 100, 200}}},
      {"an offset area", {10, 20, 101, 50}, 2, D::Vertical, {{10, 20, 50, 50}, {60, 20, 51, 50}}},
      {"more windows than pixels", {0, 0, 2, 2}, 3, D::Horizontal, {{0, 0, 2, 0}, {0, 0, 2, 1}, {0, 1, 2, 1}}},
      {"no windows", {0, 0, 300, 200}, 0, D::Horizontal, {}},
      {"no area", {0, 0, 0, 200}, 2, D::Vertical, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MDITileRects(row.area, row.count, row.direction), row.rects);
  }
}

}  // namespace
}  // namespace qm
