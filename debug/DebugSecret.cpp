// The secret of one debug start.
#include "debug/DebugSecret.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/UniqueFd.h"

namespace qm {
namespace {

// Fills bytes from getrandom, or from /dev/urandom on a kernel without it.
bool FillRandomBytes(unsigned char* bytes, size_t count) {
  size_t filled = 0;
  while (filled < count) {
    const ssize_t got = ::getrandom(bytes + filled, count - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    // Bytes already filled are kept; the device loop below goes on from the same position.
    if (got < 0 && errno == ENOSYS) break;
    if (got <= 0) return false;
    filled += static_cast<size_t>(got);
  }
  if (filled == count) return true;
  const TUniqueFd device(::open("/dev/urandom", O_RDONLY | O_CLOEXEC));
  if (!device) return false;
  while (filled < count) {
    const ssize_t got = ::read(device.Get(), bytes + filled, count - filled);
    if (got < 0 && errno == EINTR) continue;
    // An end of file counts as failure too, since otherwise the rest of the buffer would stay
    // uninitialised and still become part of a secret.
    if (got <= 0) return false;
    filled += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

std::optional<std::string> MakeDebugSecret() {
  unsigned char bytes[kDebugSecretBytes];
  if (!FillRandomBytes(bytes, sizeof bytes)) return std::nullopt;
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * sizeof bytes);
  for (const unsigned char byte : bytes) {
    // The high half goes first, so the byte 0xAB is written as "ab".
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

bool SameSecret(std::string_view given, std::string_view expected) {
  // Without this, an empty expected would match an empty given, because the loop would not run and
  // no difference would be found.
  if (expected.empty()) return false;
  // Every byte of expected is looked at whatever differs; only the lengths (not secret) branch.
  unsigned difference = given.size() == expected.size() ? 0 : 1;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Positions past the end of given count as zero. That cannot produce a match, as the unequal
    // lengths have already set a bit in difference and the loop only adds bits.
    const unsigned char byte = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
    difference |= byte ^ static_cast<unsigned char>(expected[i]);
  }
  return difference == 0;
}

TGreetingParts SplitGreeting(std::string_view greeting) {
  const size_t blank = greeting.rfind(' ');
  const size_t wordStart = blank == std::string_view::npos ? 0 : blank + 1;
  const std::string_view word = greeting.substr(wordStart);
  if (!word.starts_with(kGreetingSecretWord)) return {greeting, std::nullopt};
  // "perl 5 secret=ab" gives the text "perl 5" and the secret "ab"; "secret=ab" alone gives an
  // empty text. Both parts are views into the caller's greeting and must not outlive it.
  return {greeting.substr(0, blank == std::string_view::npos ? 0 : blank), word.substr(kGreetingSecretWord.size())};
}

}  // namespace qm
