// Connections accepted on the debug port whose greeting has not all come yet.
#include "debug/PendingGreetings.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "debug/DebugSecret.h"

namespace qm {

TPendingGreetings::TPendingGreetings(std::string secret, std::chrono::milliseconds timeLimit)
    : secret_(std::move(secret)), timeLimit_(timeLimit) {}

void TPendingGreetings::Add(TUniqueFd socket, const sockaddr_in& peer, TClock::time_point now) {
  // New connections go to the back, so the front is the one that has waited longest; erasing it
  // closes its socket.
  if (pending_.size() >= kMaxPending) pending_.erase(pending_.begin());
  // The limit is set once, here: a peer that sends a byte now and then does not extend it.
  pending_.push_back(TPending{std::move(socket), peer, now + timeLimit_, {}});
}

std::vector<pollfd> TPendingGreetings::PollList() const {
  std::vector<pollfd> list;
  list.reserve(pending_.size());
  for (const TPending& pending : pending_) list.push_back({pending.socket.Get(), POLLIN, 0});
  return list;
}

int TPendingGreetings::MillisecondsToNextLimit(TClock::time_point now) const {
  // A negative timeout makes poll wait without limit.
  if (pending_.empty()) return -1;
  TClock::time_point first = pending_.front().limit;
  for (const TPending& pending : pending_) first = std::min(first, pending.limit);
  if (first <= now) return 0;
  // Rounding down would turn the last 0.4 ms into 0, and the caller would poll in a busy loop
  // until the limit passed.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(first - now).count();
  // Capped at one day so that the count fits an int; a caller that wakes early just asks again.
  return static_cast<int>(std::min<decltype(left)>(left, 24 * 60 * 60 * 1000));
}

TPendingGreetings::TReadResult TPendingGreetings::ReadOne(TPending& pending) {
  char chunk[4096];
  // Without waiting: the socket itself stays blocking for the frame reader that takes it over.
  const ssize_t received = ::recv(pending.socket.Get(), chunk, sizeof chunk, MSG_DONTWAIT);
  if (received < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? TReadResult::Waiting : TReadResult::Refused;
  // The peer closed its side before its zero byte came, so the greeting can no longer be
  // completed.
  if (received == 0) return TReadResult::Refused;
  // One read may also bring the start of the first frame. The reader keeps those bytes apart, and
  // anything not read yet stays in the socket for the next owner.
  switch (pending.reader.Feed(std::string_view(chunk, static_cast<size_t>(received)))) {
    case TGreetingState::Incomplete:
      return TReadResult::Waiting;
    case TGreetingState::TooLong:
      return TReadResult::Refused;
    case TGreetingState::Complete:
      break;
  }
  const TGreetingParts parts = SplitGreeting(pending.reader.Text());
  return parts.secret && SameSecret(*parts.secret, secret_) ? TReadResult::Greeted : TReadResult::Refused;
}

std::vector<TDebugConnection> TPendingGreetings::Read(const std::vector<pollfd>& polled, TClock::time_point now) {
  std::vector<TDebugConnection> greeted;
  std::vector<TPending> waiting;
  for (TPending& pending : pending_) {
    // Matched by descriptor, not by position, so a connection without an entry in polled simply
    // goes on waiting.
    const auto entry = std::find_if(polled.begin(), polled.end(),
                                    [&](const pollfd& p) { return p.fd == pending.socket.Get(); });
    // Any event counts, a hang-up or error included, because recv is what tells an ended
    // connection from a readable one.
    const bool ready = entry != polled.end() && entry->revents != 0;
    const TReadResult result = ready ? ReadOne(pending) : TReadResult::Waiting;
    // Tested before the limit, so a greeting completed by this very read is accepted even if its
    // time has just run out.
    if (result == TReadResult::Greeted) {
      TDebugConnection connection;
      connection.socket = std::move(pending.socket);
      connection.peer = pending.peer;
      // Copied because the view points into the reader's text, which goes away with pending_.
      connection.greeting = std::string(SplitGreeting(pending.reader.Text()).text);
      connection.received = std::move(pending.reader.Rest());
      greeted.push_back(std::move(connection));
    } else if (result == TReadResult::Waiting && now < pending.limit) {
      waiting.push_back(std::move(pending));
    }
    // Refused or late: closed as it goes out of scope with pending_.
  }
  // The survivors were moved over in their old order, which keeps the oldest at the front for Add.
  pending_ = std::move(waiting);
  return greeted;
}

}  // namespace qm
