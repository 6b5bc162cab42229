// Unix-domain socket helpers: every call retries on EINTR and waits with poll() up to its deadline.
#include "platform/os/LocalSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace qm {

namespace {

// Fails when the path would leave no room for the terminating zero, which the memset supplies.
// With the 108 bytes Linux has for sun_path, 107 characters fit and 108 do not.
bool MakeAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.data(), text.size());
  return true;
}

// Gives the time left as a poll timeout, 0 meaning that it is used up. The cast cuts off fractions
// and the 1 makes up for that: 2.7 ms becomes 2, then 3. The cap keeps the value within int;
// WaitReady loops, so later deadlines still hold.
int RemainingMs(TSocketClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TSocketClock::now()).count();
  return left <= 0 ? 0 : left > 60000 ? 60000 : static_cast<int>(left) + 1;
}

// Waits until the socket is ready for events; false on time-out or error.
bool WaitReady(int socket, short events, TSocketClock::time_point deadline) {
  for (;;) {
    const int wait = RemainingMs(deadline);
    if (wait == 0) return false;
    pollfd entry{socket, events, 0};
    const int ready = ::poll(&entry, 1, wait);
    // Hang-up and errors also count as ready; the caller's next send or recv then reports them.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

TUniqueFd ListenLocal(const std::filesystem::path& path) {
  sockaddr_un address;
  if (!MakeAddress(path, address)) throw ELocalSocketError::Fmt("The socket path %s is too long", path.string());
  TUniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.Valid()) throw ELocalSocketError::Fmt("Cannot create a socket: %s", std::strerror(errno));
  ::unlink(path.c_str());
  // bind fails when the path already exists, even as a leftover socket file, which is why the name
  // is unlinked first. The result of unlink is ignored, as usually there may be nothing to remove.
  if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.Get(), 16) != 0)
    throw ELocalSocketError::Fmt("Cannot listen on %s: %s", path.string(), std::strerror(errno));
  return socket;
}

// After a failed attempt the socket is reset, so a refused caller holds no descriptor. A path that
// is too long returns before socket is touched, so go by the result and not by the descriptor.
TConnectResult ConnectLocal(const std::filesystem::path& path, TSocketClock::time_point deadline, TUniqueFd& socket) {
  sockaddr_un address;
  if (!MakeAddress(path, address)) return TConnectResult::Failed;
  socket.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.Valid()) return TConnectResult::Failed;
  for (;;) {
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
      return TConnectResult::Connected;
    if (errno == EINTR) continue;
    // Either no file has that name or nobody listens on it. Both mean that there is no listener,
    // which callers can tell apart from other failures.
    if (errno == ECONNREFUSED || errno == ENOENT) {
      socket.Reset();
      return TConnectResult::Refused;
    }
    // A full backlog: the listener lives but is slow, so try again until the deadline.
    if (errno == EAGAIN && TSocketClock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    socket.Reset();
    return TConnectResult::Failed;
  }
}

TUniqueFd AcceptLocal(int listener) {
  for (;;) {
    // On Linux an accepted socket doesn't inherit the listener's flags, so they are given again.
    // With a listener from ListenLocal and no client waiting, this fails with EAGAIN at once and
    // the result holds -1.
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0 || errno != EINTR) return TUniqueFd(fd);
  }
}

// Sends first and waits only when the socket's buffer is full, so the deadline matters only then.
// If 4 of 10 bytes go out, the next turn sends the other 6. After any result but Done, part of the
// data may already have been sent.
TTransferResult SendAll(int socket, const void* data, size_t size, TSocketClock::time_point deadline) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a vanished reader into EPIPE even where SIGPIPE is not ignored.
    const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
    if (sent > 0) {
      bytes += sent;
      size -= static_cast<size_t>(sent);
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A failing poll is reported as TimedOut too, since WaitReady returns false for both.
      if (!WaitReady(socket, POLLOUT, deadline)) return TTransferResult::TimedOut;
    } else {
      return errno == EPIPE || errno == ECONNRESET ? TTransferResult::Closed : TTransferResult::Failed;
    }
  }
  return TTransferResult::Done;
}

TTransferResult ReceiveAll(int socket, void* data, size_t size, TSocketClock::time_point deadline) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t received = ::recv(socket, bytes, size, 0);
    if (received > 0) {
      bytes += received;
      size -= static_cast<size_t>(received);
    } else if (received == 0) {
      // The other side has finished sending. This is Closed even in the middle of the data; the
      // bytes received so far stay in the buffer, but their number is not reported.
      return TTransferResult::Closed;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitReady(socket, POLLIN, deadline)) return TTransferResult::TimedOut;
    } else {
      return errno == ECONNRESET ? TTransferResult::Closed : TTransferResult::Failed;
    }
  }
  return TTransferResult::Done;
}

}  // namespace qm
