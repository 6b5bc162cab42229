// A timer bound to a window by id: it runs on the window's timer messages, so it stops with
// the window and needs no object of its own in the message loop.
#pragma once

#include <cstdint>

#include "editor/control/TimerWindow.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TCastWinTimer : public TObject {
public:
  explicit TCastWinTimer(uint32_t id) : id_(id) {}
  ~TCastWinTimer() override;
  // Deleted because the window's timer is keyed by this timer's id alone.
  TCastWinTimer(const TCastWinTimer&) = delete;
  TCastWinTimer& operator=(const TCastWinTimer&) = delete;

  // The timer runs while enabled, with a window and an interval above 0; each change re-arms
  // or kills it.
  void SetEnabled(bool value);
  bool Enabled() const { return enabled_; }
  void SetInterval(uint32_t milliseconds);
  uint32_t Interval() const { return interval_; }
  // Not owned; it must outlive the timer or be replaced first. The old window's timer is killed.
  void SetWindow(TTimerWindow* window);
  TTimerWindow* Window() const { return window_; }
  uint32_t ID() const { return id_; }

  // For the window's timer messages: true when id is this timer's, after calling OnTimer.
  bool HandleTimer(uint32_t id);

  TNotifyEvent OnTimer;

private:
  bool Armed() const { return enabled_ && interval_ > 0 && window_ != nullptr; }
  void UpdateTimer();

  uint32_t id_;
  bool enabled_ = false;
  uint32_t interval_ = 1000;
  TTimerWindow* window_ = nullptr;
};

}  // namespace qm
