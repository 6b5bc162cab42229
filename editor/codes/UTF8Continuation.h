// The test for a UTF-8 continuation byte, shared by the reader and the boundary finder.
#pragma once

#include <cstdint>

namespace qm {

// 10xxxxxx: a byte that only continues a sequence.
inline bool IsUTF8Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace qm
