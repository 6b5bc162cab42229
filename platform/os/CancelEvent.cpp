// A flag that wakes a thread blocked on a descriptor.
#include "platform/os/CancelEvent.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace qm {

TCancelEvent::TCancelEvent() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!fd_) throw std::system_error(errno, std::generic_category(), "eventfd");
}

void TCancelEvent::Set() {
  const uint64_t one = 1;
  // Only fails when the counter is full, which leaves it set anyway.
  [[maybe_unused]] const ssize_t written = ::write(fd_.Get(), &one, sizeof one);
}

void TCancelEvent::Reset() {
  uint64_t count;
  [[maybe_unused]] const ssize_t read = ::read(fd_.Get(), &count, sizeof count);
}

TCancelEvent::TWait TCancelEvent::WaitFor(int fd, short events) const {
  pollfd polls[2] = {{fd_.Get(), POLLIN, 0}, {fd, events, 0}};
  for (;;) {
    const int ready = ::poll(polls, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return TWait::Ready;  // let the caller's read or write report the error
    if (polls[0].revents) return TWait::Cancelled;
    if (polls[1].revents) return TWait::Ready;
  }
}

}  // namespace qm
