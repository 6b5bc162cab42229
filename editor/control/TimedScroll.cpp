// Scroll speeds turned into whole steps as time passes.
#include "editor/control/TimedScroll.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

// Each tick turns the elapsed time into a unit, and each axis adds its speed to an accumulator
// that pays out one step per whole unit. At speed 256, ticks 10 ms apart use a unit of 25600, so
// 100 of them, one second, make one step.
constexpr int32_t kUnitsPerMillisecond = 256000;
constexpr uint32_t kLongestTick = 1000;
constexpr int32_t kMaxShift = 3;

}  // namespace

int32_t ScrollUnit(uint32_t elapsedMs) {
  return kUnitsPerMillisecond / static_cast<int32_t>(std::clamp<uint32_t>(elapsedMs, 1, kLongestTick));
}

void TScrollAxis::SetSpeed(int32_t speed) {
  // Kept off INT32_MIN so that its magnitude is always an int32.
  speed = std::max(speed, -std::numeric_limits<int32_t>::max());
  if (speed == 0 || (speed < 0) != (speed_ < 0)) accumulator_ = 0;
  speed_ = speed;
}

int32_t TScrollAxis::Advance(int32_t unit, int32_t shift) {
  if (speed_ == 0 || unit < 1) return 0;
  // Widened before the shift, since the largest magnitude times 8 does not fit in 32 bits.
  accumulator_ += int64_t(speed_ < 0 ? -speed_ : speed_) << std::clamp(shift, 0, kMaxShift);
  if (accumulator_ < unit) return 0;
  const auto steps = static_cast<int32_t>(accumulator_ / unit);
  accumulator_ %= unit;
  return speed_ < 0 ? -steps : steps;
}

void TTimedScroll::Restart(uint32_t now) {
  Clear();
  lastTick_ = now;
}

TScrollSteps TTimedScroll::Tick(uint32_t now, int32_t shift) {
  // Taken before lastTick_ moves on. Unsigned subtraction holds across a wrap: 5 after 0xFFFFFFFB
  // is 10 ms.
  const int32_t unit = ScrollUnit(now - lastTick_);
  lastTick_ = now;
  return TScrollSteps{horz_.Advance(unit, shift), vert_.Advance(unit, shift)};
}

}  // namespace qm
