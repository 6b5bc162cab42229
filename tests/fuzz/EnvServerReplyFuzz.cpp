// A web server's environment reply as the wizard reads it: every entry read has a non-empty name
// without "=" or zero bytes and a value without zero bytes, each name once, each found in the
// reply as "name=value" ended by a zero byte; an unsigned reply gives nothing, and a signed reply
// written back from what was read reads back to the same entries.
#include <string>

#include "debug/cgi/EnvServerReply.h"
#include "foundation/StrHashList.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

std::string Written(const qm::TStrHashList& entries) {
  std::string reply(qm::kEnvServerSignature);
  reply += '\0';
  for (int32_t i = 0; i < entries.GetCount(); ++i) {
    reply += entries.GetKey(i) + "=" + entries.GetValue(i);
    reply += '\0';
  }
  return reply;
}

void CheckReply(std::string_view reply) {
  qm::TStrHashList entries;
  const qm::TEnvServerReplyError error = qm::ParseEnvServerReply(reply, entries);
  if (error != qm::TEnvServerReplyError::None) {
    Check(entries.GetCount() == 0, "a refused reply gives nothing", Shown(reply));
    return;
  }
  Check(reply.starts_with(std::string(qm::kEnvServerSignature) + '\0'), "only a signed reply is read", Shown(reply));
  for (int32_t i = 0; i < entries.GetCount(); ++i) {
    const std::string& name = entries.GetKey(i);
    const std::string& value = entries.GetValue(i);
    Check(!name.empty() && name.find('=') == std::string::npos && name.find('\0') == std::string::npos,
          "a name is non-empty without '=' or zero bytes", Shown(reply));
    Check(value.find('\0') == std::string::npos, "a value holds no zero byte", Shown(reply));
    std::string entry = '\0' + name + "=" + value;
    entry += '\0';
    Check(reply.find(entry) != std::string_view::npos, "an entry is the reply's own bytes", Shown(reply));
  }
  qm::TStrHashList again;
  const std::string rewritten = Written(entries);
  Check(qm::ParseEnvServerReply(rewritten, again) == qm::TEnvServerReplyError::None &&
            Written(again) == rewritten,
        "what was read, written back, reads the same", Shown(reply));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckReply(bytes);
  // The same bytes behind a signature reach the entries' reading.
  std::string signedReply(qm::kEnvServerSignature);
  signedReply += '\0';
  signedReply += bytes;
  CheckReply(signedReply);
  return 0;
}
