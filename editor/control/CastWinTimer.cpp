// A timer bound to a window by id.
#include "editor/control/CastWinTimer.h"

namespace qm {

TCastWinTimer::~TCastWinTimer() {
  if (window_) window_->KillTimer(id_);
}

void TCastWinTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TCastWinTimer::SetInterval(uint32_t milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  UpdateTimer();
}

void TCastWinTimer::SetWindow(TTimerWindow* window) {
  if (window == window_) return;
  // The old window's timer is killed before window_ changes, because UpdateTimer only reaches the
  // new window.
  if (window_) window_->KillTimer(id_);
  window_ = window;
  UpdateTimer();
}

void TCastWinTimer::UpdateTimer() {
  if (!window_) return;
  // An interval of 0 kills the timer even while it is enabled; a later interval above 0 arms it
  // again.
  if (Armed())
    window_->SetTimer(id_, interval_);
  else
    window_->KillTimer(id_);
}

bool TCastWinTimer::HandleTimer(uint32_t id) {
  // Another timer's id is left for the caller to handle.
  if (id != id_) return false;
  if (OnTimer) OnTimer(this);
  return true;
}

}  // namespace qm
