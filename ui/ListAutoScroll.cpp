// Auto-scroll speeds and the carried fractions of a row.
#include "ui/ListAutoScroll.h"

#include <algorithm>
#include <cstdint>

namespace qm {

namespace {

// Speed is in rows per 500 ms, so one row is 256 x 500 = 128000 units.
constexpr int64_t kUnitsPerRow = int64_t{256} * kListAutoScrollPeriodMs;
constexpr int32_t kDoublingRows = 7;

}  // namespace

int32_t ListAutoScrollDistance(int32_t y, int32_t clientHeight, int32_t itemHeight) {
  itemHeight = std::max(itemHeight, 1);
  if (y >= clientHeight) return static_cast<int32_t>((int64_t{y} - clientHeight - 1) / itemHeight + 1);
  // Division truncates toward zero: with 20-pixel rows, y = -1 to -20 gives -1 and y = -21 gives
  // -2.
  if (y < 0) return static_cast<int32_t>((int64_t{y} + 1) / itemHeight - 1);
  return 0;
}

int32_t ListAutoScrollSpeed(int32_t distance) {
  if (distance == 0) return 0;
  const int64_t rows = distance > 0 ? int64_t{distance} : -int64_t{distance};
  // Distance 4 gives 1 << 3 = 8 and 7 gives 64; from 8 on the top speed applies.
  const int32_t speed = rows <= kDoublingRows ? int32_t{1} << (rows - 1) : kListAutoScrollTopSpeed;
  return distance > 0 ? speed : -speed;
}

void TListAutoScroll::Restart(uint32_t now) {
  lastTick_ = now;
  carried_ = 0;
}

int32_t TListAutoScroll::Step(uint32_t now, int32_t speed) {
  // The tick count wraps like a 32-bit counter; the difference does not care.
  const int64_t elapsed = static_cast<uint32_t>(now - lastTick_);
  lastTick_ = now;
  if ((speed > 0 && carried_ < 0) || (speed < 0 && carried_ > 0)) carried_ = 0;
  carried_ += elapsed * speed * 256;
  // At speed 1, 300 ms carries 76800 units and moves nothing; another 300 ms makes 153600, which
  // is one row with 25600 left over.
  const int64_t rows = carried_ / kUnitsPerRow;
  carried_ -= rows * kUnitsPerRow;
  return static_cast<int32_t>(std::clamp<int64_t>(rows, INT32_MIN, INT32_MAX));
}

}  // namespace qm
