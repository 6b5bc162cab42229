// A rectangle of a pane in client pixels: left and top inside, right and bottom outside.
#pragma once

#include <cstdint>

namespace qm {

struct TPaneRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  friend bool operator==(const TPaneRect&, const TPaneRect&) = default;
};

}  // namespace qm
