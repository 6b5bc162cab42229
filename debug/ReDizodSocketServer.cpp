// The listening socket of the debug connection.
#include "debug/ReDizodSocketServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "debug/DebugMessages.h"

namespace qm {

namespace {

// A loopback TCP socket bound to port, close-on-exec; -1 with errno set.
int BoundLoopbackSocket(int port, bool& created) {
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  created = handle >= 0;
  if (handle < 0) return -1;
  const int on = 1;
  ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Loopback only: the module connects there, and nobody else may receive what the set-up sends.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int code = errno;
    ::close(handle);
    errno = code;
    return -1;
  }
  return handle;
}

}  // namespace

bool TReDizodSocketServer::CreateAndBind(int port) {
  Close();
  listening_ = false;
  boundPort_ = 0;
  bool created = false;
  int handle = BoundLoopbackSocket(port, created);
  // Another program (another user's IDE) listens there: the module is told the port we took.
  if (handle < 0 && created && errno == EADDRINUSE && port != 0) handle = BoundLoopbackSocket(0, created);
  if (handle < 0) {
    if (!created) {
      SetLastError(kSocketCreateError);
    } else {
      ReportError(errno, "bind");
    }
    return false;
  }
  // Accept never blocks: a connection reset between the wait and the accept is simply gone.
  ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) | O_NONBLOCK);
  Attach(handle);
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) == 0) boundPort_ = ntohs(address.sin_port);
  return true;
}

bool TReDizodSocketServer::Listen() {
  if (listening_) return true;
  const int handle = Acquire();
  if (handle < 0) return false;
  const bool listening = ::listen(handle, kBacklog) == 0;
  const int code = errno;
  Release();
  if (!listening) {
    ReportError(code, "listen");
    return false;
  }
  listening_ = true;
  return true;
}

TReDizodSocketServer::TWaitResult TReDizodSocketServer::WaitForConnection(std::vector<pollfd>& others,
                                                                          int timeoutMs) {
  if (!Listen()) return TWaitResult::Closed;
  const int handle = Acquire();
  if (handle < 0) return TWaitResult::Closed;
  std::vector<pollfd> polled;
  polled.reserve(others.size() + 1);
  polled.push_back({handle, POLLIN, 0});
  polled.insert(polled.end(), others.begin(), others.end());
  int count;
  do count = ::poll(polled.data(), polled.size(), timeoutMs);
  while (count < 0 && errno == EINTR);
  const int code = errno;
  Release();
  // A Close from another thread wakes the wait; that is a stop, not a failure to report.
  if (!IsOpen()) return TWaitResult::Closed;
  if (count < 0) {
    ReportError(code, "poll");
    Close();
    return TWaitResult::Closed;
  }
  for (size_t i = 0; i < others.size(); ++i) others[i].revents = polled[i + 1].revents;
  return polled[0].revents != 0 ? TWaitResult::ConnectionWaiting : TWaitResult::OthersOrTimeOut;
}

TReDizodSocketServer::TAcceptResult TReDizodSocketServer::Accept() {
  const int handle = Acquire();
  if (handle < 0) return TAcceptResult::Failed;
  sockaddr_in peer{};
  socklen_t length;
  int accepted;
  do {
    length = sizeof peer;
    accepted = ::accept4(handle, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  } while (accepted < 0 && errno == EINTR);
  const int code = errno;
  Release();
  if (accepted < 0) {
    if (code == EAGAIN || code == EWOULDBLOCK || code == ECONNABORTED) return TAcceptResult::NoneWaiting;
    if (!IsOpen()) return TAcceptResult::Failed;
    ReportError(code, "accept");
    Close();
    return TAcceptResult::Failed;
  }
  const int on = 1;
  ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  accepted_.Reset(accepted);
  peerAddress_ = peer;
  return TAcceptResult::Accepted;
}

}  // namespace qm
