// The listening socket of the debug connection: loopback only, never inherited by a child.
#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <cstdint>
#include <vector>

#include "debug/ReDizodSocket.h"
#include "platform/os/UniqueFd.h"

namespace qm {

class TReDizodSocketServer : public TReDizodSocket {
public:
  // Room for a burst of other local programs' connects, so that the module's own is not dropped
  // (and retried only a second later) while they are taken and refused.
  static constexpr int kBacklog = 64;

  TReDizodSocketServer() = default;

  // What a wait of the listening socket ended with.
  enum class TWaitResult { ConnectionWaiting, OthersOrTimeOut, Closed };
  // Whether an accept took a connection.
  enum class TAcceptResult { Accepted, NoneWaiting, Failed };

  // A new socket bound to 127.0.0.1 at port (0: any free port), reusing the address so that the
  // next session can bind while the last one's connections linger. When another program holds
  // port, a free one is taken instead (BoundPort tells which). False with the last error set
  // when it cannot be made ("ソケットが作成できません") or bound (reported as "bind", closed).
  bool CreateAndBind(int port);
  // Starts listening; false (reported as "listen") when that fails. Done before the start is
  // reported, so a module started then is never refused.
  bool Listen();
  // Waits until a connection can be accepted, or one of others has bytes or has ended (their
  // revents say which), or timeoutMs passed (-1: no limit). Closed: there is no socket, Close
  // from another thread ended the wait (nothing reported), or poll failed (reported, closed).
  TWaitResult WaitForConnection(std::vector<pollfd>& others, int timeoutMs);
  // Takes a waiting connection without blocking and keeps it (see TakeAccepted). A failure of
  // accept is reported and closes the socket.
  TAcceptResult Accept();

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
