// Connected socket pairs and loopback clients for the debug connection's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "debug/ReDizodSocket.h"
#include "platform/os/UniqueFd.h"

namespace qm::test {

// A connected pair: ours is the debug connection's side, peer plays the module.
struct SocketPair {
  SocketPair() : SocketPair(MakePair()) {}
  TReDizodSocket ours;
  TUniqueFd peer;

private:
  struct Ends {
    int ours, peer;
  };
  static Ends MakePair();
  explicit SocketPair(Ends ends) : ours(ends.ours), peer(ends.peer) {}
};

// Writes every byte to fd.
void WriteAll(int fd, std::string_view bytes);
// Reads fd until the other side closes it.
std::string ReadToEnd(int fd);
// Returns once socket holds no unread bytes: its reader has taken what was written.
void WaitUntilTaken(TReDizodSocket& socket);
// A connection to address:port; an invalid descriptor when it was refused.
TUniqueFd ConnectTo(const char* address, uint16_t port);

std::string Frame(std::string_view payload);

}  // namespace qm::test
