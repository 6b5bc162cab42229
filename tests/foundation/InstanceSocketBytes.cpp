// Raw request bytes sent to an instance's socket.
#include "tests/foundation/InstanceSocketBytes.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "platform/os/RuntimeDirectory.h"

namespace qm::test {

// Builds a 12-byte header in the machine's own byte order, with kind at 0, message at 4 and
// payload size at 8. The size is taken as given, so a caller can announce 10 bytes and send 3.
std::string Frame(uint32_t kind, int32_t message, uint32_t payloadSize, const std::string& payload) {
  std::string bytes(12, '\0');
  std::memcpy(bytes.data(), &kind, 4);
  std::memcpy(bytes.data() + 4, &message, 4);
  std::memcpy(bytes.data() + 8, &payloadSize, 4);
  return bytes + payload;
}

TRawAnswer SendRawBytes(const std::string& socketName, const std::string& bytes) {
  TRawAnswer answer;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (RuntimeDirectory() / socketName).string();
  // A path exactly as long as the field is refused too, because the closing zero needs a byte.
  if (path.size() >= sizeof address.sun_path) {
    ::close(fd);
    throw std::runtime_error("socket path too long: " + path);
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot connect to " + path);
  }
  // Without MSG_NOSIGNAL, a receiver that has already closed would end the test process with
  // SIGPIPE.
  if (!bytes.empty()) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  ::shutdown(fd, SHUT_WR);
  std::string received;
  for (;;) {
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, 20000) <= 0) break;
    char buffer[16];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    received.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  // Only exactly four bytes, gathered until the peer closes or 20 seconds pass without data, count
  // as an answer.
  if (received.size() == 4) {
    answer.answered = true;
    std::memcpy(&answer.result, received.data(), 4);
  }
  return answer;
}

}  // namespace qm::test
