// The reply of a web server's environment script: a signature line ended by a zero byte, then
// "name=value" entries each ended by a zero byte. Read into a name-to-value list.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/StrHashList.h"

namespace qm {

// The bytes a reply starts with, before its first zero byte.
inline constexpr std::string_view kEnvServerSignature = "Quarnel Mill:1.0";

enum class TEnvServerReplyError : uint8_t {
  None,
  // Empty, no zero byte at all, or a zero first byte: the reply has no signature.
  NoHeader,
  // A signature part other than kEnvServerSignature.
  Version,
};

// Replaces result's entries with the reply's. Entries that are empty, lack "=" or begin with it
// are skipped; a repeated name keeps its first value; bytes after the last zero byte are ignored.
// On an error result is left empty.
TEnvServerReplyError ParseEnvServerReply(std::string_view reply, TStrHashList& result);

}  // namespace qm
