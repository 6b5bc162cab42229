// Scroll speeds turned into whole steps as time passes: each axis adds its speed to an
// accumulator on every tick, and 256000 units per elapsed millisecond make one step, so a
// speed of s scrolls s / 256 steps per second however often the ticks come.
#pragma once

#include <cstdint>

namespace qm {

// Accumulator units per step after elapsedMs. The elapsed time counts as at least 1 ms and at
// most one second, so a tick after a long stall (a suspended machine, a long modal loop) neither
// divides by zero nor makes a zero unit.
int32_t ScrollUnit(uint32_t elapsedMs);

class TScrollAxis {
public:
  // A change of sign clears the accumulator; 0 clears speed and accumulator.
  void SetSpeed(int32_t speed);
  int32_t Speed() const { return speed_; }
  int64_t Accumulator() const { return accumulator_; }
  void Clear() { speed_ = 0, accumulator_ = 0; }
  // Adds |speed| shifted left by shift (0 to 3) and takes out whole units as steps, signed like
  // the speed; the remainder stays.
  int32_t Advance(int32_t unit, int32_t shift = 0);

private:
  int32_t speed_ = 0;
  int64_t accumulator_ = 0;
};

struct TScrollSteps {
  int32_t Horz = 0;
  int32_t Vert = 0;
  bool Any() const { return Horz != 0 || Vert != 0; }
  friend bool operator==(const TScrollSteps&, const TScrollSteps&) = default;
};

// Both axes and the time of the last tick.
class TTimedScroll {
public:
  // Clears both axes; the next tick measures from now.
  void Restart(uint32_t now);
  void Clear() { horz_.Clear(), vert_.Clear(); }
  TScrollAxis& Horz() { return horz_; }
  TScrollAxis& Vert() { return vert_; }
  const TScrollAxis& Horz() const { return horz_; }
  const TScrollAxis& Vert() const { return vert_; }
  bool Moving() const { return horz_.Speed() != 0 || vert_.Speed() != 0; }
  // The steps due since the last tick (the clock may wrap around between ticks).
  TScrollSteps Tick(uint32_t now, int32_t shift = 0);

private:
  TScrollAxis horz_;
  TScrollAxis vert_;
  uint32_t lastTick_ = 0;
};

}  // namespace qm
