// Timers of a window object: its WM_TIMER messages carry the id, for TCastWinTimer.
#pragma once

#include <QObject>
#include <QPointer>

#include "editor/control/TimerWindow.h"

namespace qm {

class TObjectTimerWindow : public TTimerWindow {
public:
  // The object may go first: its timers go with it and later calls do nothing.
  explicit TObjectTimerWindow(QObject* window) : window_(window) {}

  void SetTimer(uint32_t id, uint32_t intervalMs) override;
  void KillTimer(uint32_t id) override;

private:
  QPointer<QObject> window_;
};

}  // namespace qm
