// The listening socket of the debug connection: loopback only, never inherited by a child.
#pragma once

#include <netinet/in.h>

#include <cstdint>

#include "debug/ReDizodSocket.h"
#include "platform/os/UniqueFd.h"

namespace qm {

class TReDizodSocketServer : public TReDizodSocket {
public:
  static constexpr int kBacklog = 5;

  TReDizodSocketServer() = default;

  // A new socket bound to 127.0.0.1 at port (0: any free port), reusing the address so that the
  // next session can bind while the last one's connections linger. False with the last error set
  // when it cannot be made ("ソケットが作成できません") or bound (reported as "bind", closed).
  bool CreateAndBind(int port);
  // Starts listening; false (reported as "listen") when that fails. Done before the start is
  // reported, so a module started then is never refused.
  bool Listen();
  // Listens if not yet, then waits for a connection and keeps it (see TakeAccepted). False with
  // no socket, after a reported failure, or when Close ended the wait (nothing reported).
  bool ListenAndAccept();

  // The port the socket is bound to; 0 when it is not.
  uint16_t BoundPort() const { return boundPort_; }

  // The accepted connection (TCP_NODELAY set, close-on-exec) and its peer.
  TUniqueFd TakeAccepted() { return std::move(accepted_); }
  const sockaddr_in& PeerAddress() const { return peerAddress_; }

private:
  TUniqueFd accepted_;
  sockaddr_in peerAddress_{};
  uint16_t boundPort_ = 0;
  bool listening_ = false;
};

}  // namespace qm
