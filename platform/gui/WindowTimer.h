// Window timers by id: a receiver gets WM_TIMER (WParam = the id) every interval.
#pragma once

#include <cstdint>

class QObject;

namespace qm {

// Starts the timer, or restarts it with the new interval when the id is already set on this
// receiver. Intervals below 10 ms count as 10 ms, the finest step the timed code was made for.
// Deleting the receiver kills its timers. GUI thread only.
bool SetTimer(QObject* receiver, uint32_t id, uint32_t intervalMs);
// False when the receiver has no timer with this id.
bool KillTimer(QObject* receiver, uint32_t id);
bool HasTimer(QObject* receiver, uint32_t id);

}  // namespace qm
