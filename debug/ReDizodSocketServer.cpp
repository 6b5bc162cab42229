// The listening socket of the debug connection.
#include "debug/ReDizodSocketServer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>

#include "debug/DebugMessages.h"

namespace qm {

bool TReDizodSocketServer::CreateAndBind(int port) {
  Close();
  listening_ = false;
  boundPort_ = 0;
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (handle < 0) {
    SetLastError(kSocketCreateError);
    return false;
  }
  Attach(handle);
  const int on = 1;
  ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Loopback only: the module connects there, and nobody else may receive what the set-up sends.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ReportError(errno, "bind");
    Close();
    return false;
  }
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

bool TReDizodSocketServer::ListenAndAccept() {
  if (!IsOpen() || !Listen()) return false;
  const int handle = Acquire();
  if (handle < 0) return false;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  int accepted;
  do {
    length = sizeof peer;
    accepted = ::accept4(handle, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  } while (accepted < 0 && (errno == EINTR || errno == ECONNABORTED));
  const int code = errno;
  Release();
  if (accepted < 0) {
    // A Close from another thread ends the wait; that is a stop, not a failure to report.
    if (IsOpen()) ReportError(code, "accept");
    return false;
  }
  const int on = 1;
  ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  accepted_.Reset(accepted);
  peerAddress_ = peer;
  return true;
}

}  // namespace qm
