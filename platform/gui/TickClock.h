// The millisecond clock that mouse and scroll timing read, which tests can drive by hand.
#pragma once

#include <cstdint>

namespace qm {

// Milliseconds since an arbitrary start; wraps around like a 32-bit tick count.
uint32_t GetTickCount();

// While one exists, GetTickCount reads it and window timers fire only as Advance moves it
// (each at its own due time, in order), so tests of timed behaviour never sleep. GUI thread only.
class TManualTickClock {
public:
  explicit TManualTickClock(uint32_t start = 1000);
  ~TManualTickClock();
  // Deleted because the clock is process-wide: one at a time.
  TManualTickClock(const TManualTickClock&) = delete;
  TManualTickClock& operator=(const TManualTickClock&) = delete;

  uint32_t Now() const { return now_; }
  // Moves the clock on by milliseconds, firing every window timer that falls due on the way.
  void Advance(uint32_t milliseconds);

private:
  friend class TTimerService;
  uint32_t now_;
};

// The manual clock in use, or null.
TManualTickClock* ManualTickClock();

}  // namespace qm
