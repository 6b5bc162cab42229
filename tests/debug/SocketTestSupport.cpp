/*
 * Provides the blocking socket helpers that the debug connection's tests share: making a pair,
 * writing, reading to the end, connecting and framing a payload.
 */
#include "tests/debug/SocketTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "debug/DebugFrame.h"

namespace qm::test {

SocketPair::Ends SocketPair::MakePair() {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) throw std::runtime_error("socketpair");
  return {fds[0], fds[1]};
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
    // turns a vanished peer into an error instead of a SIGPIPE.
    const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    // A fatal assertion leaves only this function; the calling test carries on, marked as failed.
    ASSERT_GT(written, 0) << "send failed: " << errno;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

std::string ReadToEnd(int fd) {
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    // A read error ends the loop like the end of the stream, and the bytes read so far are
    // returned.
    if (count <= 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(count));
  }
}

void WaitUntilTaken(TReDizodSocket& socket) {
  while (socket.Receive(nullptr, -1) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TUniqueFd ConnectTo(const char* address, uint16_t port) {
  TUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  ::inet_pton(AF_INET, address, &target.sin_addr);
  // A refused connection leaves fd invalid, which is how the caller learns of it.
  if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) fd.Reset();
  return fd;
}

std::string Frame(std::string_view payload) {
  std::string bytes;
  AppendTextFrame(bytes, payload);
  return bytes;
}

}  // namespace qm::test
