// The outline of the auto-scroll cursor window.
#include "editor/control/AutoScrollShape.h"

namespace qm {

namespace {

constexpr int32_t kLast = kAutoScrollWindowSize - 1;

// Rows [top, bottom] and columns [left, right], both inclusive.
void Add(std::vector<TPaneRect>& rects, int32_t top, int32_t bottom, int32_t left, int32_t right) {
  rects.push_back(TPaneRect{left, top, right + 1, bottom + 1});
}

// Up and down arrowheads of `rows` rows: the tip is 2 columns wide on columns 10-11.
void AddVertical(std::vector<TPaneRect>& rects, int32_t rows) {
  for (int32_t r = 0; r < rows; ++r) {
    Add(rects, r, r, 10 - r, 11 + r);
    Add(rects, kLast - r, kLast - r, 10 - r, 11 + r);
  }
}

// Left and right arrowheads of `columns` columns: the tip is 2 rows high on rows 10-11. Each
// band of rows is one rectangle, and rows 10-11 share one.
void AddHorizontal(std::vector<TPaneRect>& rects, int32_t columns) {
  const int32_t base = columns - 1;
  Add(rects, 10, 11, 0, base);
  Add(rects, 10, 11, kLast - base, kLast);
  for (int32_t k = 1; k < columns; ++k) {
    Add(rects, 10 - k, 10 - k, k, base);
    Add(rects, 10 - k, 10 - k, kLast - base, kLast - k);
    Add(rects, 11 + k, 11 + k, k, base);
    Add(rects, 11 + k, 11 + k, kLast - base, kLast - k);
  }
}

void AddDot(std::vector<TPaneRect>& rects) {
  Add(rects, 9, 9, 10, 11);
  Add(rects, 10, 11, 9, 12);
  Add(rects, 12, 12, 10, 11);
}

}  // namespace

std::vector<TPaneRect> AutoScrollShape(bool horz, bool vert) {
  std::vector<TPaneRect> rects;
  if (horz && vert) {
    AddVertical(rects, 5);
    AddHorizontal(rects, 5);
  } else if (vert) {
    AddVertical(rects, 6);
  } else if (horz) {
    AddHorizontal(rects, 6);
  } else {
    return rects;
  }
  AddDot(rects);
  return rects;
}

}  // namespace qm
