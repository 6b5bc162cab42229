// A flag that wakes a thread blocked on a descriptor, so that reads and writes to a pipe can be
// given up when the other side never closes it.
#pragma once

#include "platform/os/UniqueFd.h"

namespace qm {

class TCancelEvent {
public:
  // Throws std::system_error when the kernel has no descriptor to spare.
  TCancelEvent();
  // Deleted so that one event is closed once.
  TCancelEvent(const TCancelEvent&) = delete;
  TCancelEvent& operator=(const TCancelEvent&) = delete;

  // Safe from any thread; stays set until Reset.
  void Set();
  void Reset();

  enum class TWait { Ready, Cancelled };
  // Blocks until fd is ready for events (POLLIN or POLLOUT; hang-up and errors count as ready,
  // so the next read or write reports them) or the event is set. Set wins over ready.
  TWait WaitFor(int fd, short events) const;

private:
  TUniqueFd fd_;
};

}  // namespace qm
