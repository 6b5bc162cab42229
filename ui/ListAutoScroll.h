// How fast a list scrolls by itself while the mouse is held past its top or bottom edge: the
// distance in rows picks a speed (1, 2, 4 ... 64 rows per half second, then 256), and the
// elapsed time turns it into whole rows, the fractions carried to the next step.
#pragma once

#include <cstdint>

namespace qm {

inline constexpr int32_t kListAutoScrollPeriodMs = 500;
inline constexpr int32_t kListAutoScrollTopSpeed = 256;

// Rows between the pointer and the area: 0 inside, 1 for the first row below, -1 for the
// first row above. itemHeight is at least 1.
int32_t ListAutoScrollDistance(int32_t y, int32_t clientHeight, int32_t itemHeight);
// Rows per half second, signed like the distance.
int32_t ListAutoScrollSpeed(int32_t distance);

class TListAutoScroll {
public:
  // Starts counting from now with nothing carried.
  void Restart(uint32_t now);
  // The whole rows to move for the time since the last step at the given speed; the rest of a
  // row is kept for the next step, and dropped when the direction turns.
  int32_t Step(uint32_t now, int32_t speed);

private:
  uint32_t lastTick_ = 0;
  // In 1/(256 x 500) rows, so that each step's share is exact.
  int64_t carried_ = 0;
};

}  // namespace qm
