// A window that carries timers by id. Its owner passes each timer message's id on to
// TCastWinTimer::HandleTimer. The window side implements it; headless code sees only this.
#pragma once

#include <cstdint>

namespace qm {

class TTimerWindow {
public:
  virtual ~TTimerWindow() = default;
  // Starts the timer, or restarts it with the new interval when the id is already set.
  virtual void SetTimer(uint32_t id, uint32_t intervalMs) = 0;
  virtual void KillTimer(uint32_t id) = 0;
};

}  // namespace qm
