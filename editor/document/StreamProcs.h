// The byte callbacks through which text and data move between the editor's readers and writers.
#pragma once

#include <cstdint>

#include "platform/rtl/Stream.h"

namespace qm {

// Fills buffer with up to count bytes and returns how many it placed; 0 (or less) when exhausted.
using TReadProc = int32_t (*)(void* data, void* buffer, int32_t count);
// Takes up to count bytes from buffer and returns how many it took.
using TWriteProc = int32_t (*)(void* data, const void* buffer, int32_t count);

// The two callbacks over a stream given as data.
inline int32_t ReadFromStream(void* data, void* buffer, int32_t count) {
  return static_cast<int32_t>(static_cast<TStream*>(data)->Read(buffer, count));
}
inline int32_t WriteToStream(void* data, const void* buffer, int32_t count) {
  static_cast<TStream*>(data)->WriteBuffer(buffer, count);
  return count;
}

// A source with no bytes, for replacing a range with nothing.
inline int32_t ReadNothing(void*, void*, int32_t) { return 0; }

}  // namespace qm
