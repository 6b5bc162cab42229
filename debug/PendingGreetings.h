// Connections accepted on the debug port whose greeting has not all come yet. Each is read as its
// bytes arrive, so a peer that stays silent holds up no other. Only a greeting that carries the
// start's secret makes a connection; every other peer is closed having received nothing: a wrong
// or missing secret, a greeting over its limit, an end or error before the zero byte, or a
// greeting not complete within the time limit.
#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "debug/DebugConnection.h"
#include "debug/GreetingReader.h"
#include "platform/os/UniqueFd.h"

namespace qm {

class TPendingGreetings {
public:
  using TClock = std::chrono::steady_clock;
  // Peers beyond this many are not all kept waiting: the one that came first is closed.
  static constexpr size_t kMaxPending = 32;
  // The module sends its greeting right after connecting; this is generous for a loaded machine.
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{10000};

  // secret: the start's; timeLimit: how long a peer may take from its accept to its zero byte.
  TPendingGreetings(std::string secret, std::chrono::milliseconds timeLimit);

  // Takes an accepted connection.
  void Add(TUniqueFd socket, const sockaddr_in& peer, TClock::time_point now);
  size_t Count() const { return pending_.size(); }

  // The connections' descriptors, to be polled for reading.
  std::vector<pollfd> PollList() const;
  // Milliseconds until the first time limit ends (rounded up); -1 when no connection waits.
  int MillisecondsToNextLimit(TClock::time_point now) const;
  // Reads once from every connection that polled (from PollList) finds readable or ended, then
  // closes the ones refused or past their limit. Returns the connections greeted with the secret.
  std::vector<TDebugConnection> Read(const std::vector<pollfd>& polled, TClock::time_point now);

private:
  struct TPending {
    TUniqueFd socket;
    sockaddr_in peer{};
    TClock::time_point limit;
    TGreetingReader reader;
  };
  enum class TReadResult { Waiting, Greeted, Refused };
  TReadResult ReadOne(TPending& pending);

  std::string secret_;
  std::chrono::milliseconds timeLimit_;
  std::vector<TPending> pending_;  // in the order they were accepted
};

}  // namespace qm
