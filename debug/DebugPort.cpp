// The TCP port of the debug connection, shared with every interpreter the program starts.
#include "debug/DebugPort.h"

#include <stdlib.h>

#include <atomic>
#include <charconv>
#include <string>

namespace qm {

namespace {

std::atomic<int> debugPort{kDefaultDebugPort};

}  // namespace

std::optional<int> ParseDebugPort(std::string_view text) {
  int value = -1;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Comparing stop with end refuses trailing characters: "9000x" parses as 9000 but stops one
  // short. A number too large for int arrives here as an error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  // from_chars accepts a minus sign, so "-1" gets this far and is refused by the range.
  if (value < 0 || value > 65535) return std::nullopt;
  return value;
}

int InitDebugPort() {
  const char* text = ::getenv(kDebugPortVariable);
  // An unset variable and an unusable one both end as no port, and so share the fallback below.
  std::optional<int> port = text ? ParseDebugPort(text) : std::nullopt;
  if (!port) {
    ::setenv(kDebugPortVariable, std::to_string(kDefaultDebugPort).c_str(), 1);
    port = kDefaultDebugPort;
  }
  debugPort = *port;
  return *port;
}

int DebugPort() { return debugPort; }

}  // namespace qm
