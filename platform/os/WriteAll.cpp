/*
 * Calls write until the whole buffer is out, dropping from the view what each call accepted; an
 * empty buffer succeeds without a call.
 */
#include "platform/os/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace qm {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

}  // namespace qm
