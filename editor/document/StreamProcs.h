// The byte callbacks through which text and data move between the editor's readers and writers.
#pragma once

#include <cstdint>

namespace qm {

// Fills buffer with up to count bytes and returns how many it placed; 0 (or less) when exhausted.
using TReadProc = int32_t (*)(void* data, void* buffer, int32_t count);
// Takes up to count bytes from buffer and returns how many it took.
using TWriteProc = int32_t (*)(void* data, const void* buffer, int32_t count);

}  // namespace qm
