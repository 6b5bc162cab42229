// Timers of a window object.
#include "editor/window/ObjectTimerWindow.h"

#include "platform/gui/WindowTimer.h"

namespace qm {

void TObjectTimerWindow::SetTimer(uint32_t id, uint32_t intervalMs) {
  if (window_) qm::SetTimer(window_, id, intervalMs);
}

void TObjectTimerWindow::KillTimer(uint32_t id) {
  if (window_) qm::KillTimer(window_, id);
}

}  // namespace qm
