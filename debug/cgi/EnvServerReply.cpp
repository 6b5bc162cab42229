/*
 * Checks the signature, then cuts the rest at its zero bytes into a name-to-value list.
 */
#include "debug/cgi/EnvServerReply.h"

namespace qm {

TEnvServerReplyError ParseEnvServerReply(std::string_view reply, TStrHashList& result) {
  // Cleared before the checks, so an early error return leaves no old entries behind.
  result.Clear();
  const size_t signatureEnd = reply.find('\0');
  // A reply that is not signed (a web page, an error text, nothing) is no environment.
  if (signatureEnd == std::string_view::npos || signatureEnd == 0) return TEnvServerReplyError::NoHeader;
  if (reply.substr(0, signatureEnd) != kEnvServerSignature) return TEnvServerReplyError::Version;
  size_t start = signatureEnd + 1;
  // Stops when no further zero byte follows, so a last entry that was cut short is not taken:
  // "A=1\0B=2" yields only A.
  for (size_t end = reply.find('\0', start); end != std::string_view::npos; end = reply.find('\0', start)) {
    const std::string_view entry = reply.substr(start, end - start);
    start = end + 1;
    const size_t equal = entry.find('=');
    if (equal == std::string_view::npos || equal == 0) continue;
    const std::string_view name = entry.substr(0, equal);
    if (result.IndexOf(name) >= 0) continue;
    result.Add(name, entry.substr(equal + 1));
  }
  return TEnvServerReplyError::None;
}

}  // namespace qm
