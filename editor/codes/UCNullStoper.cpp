// Scans each delivered piece for the terminating U+0000.
#include "editor/codes/UCNullStoper.h"

namespace qm {

int32_t TUCNullStoper::Read(void* buffer, int32_t count) {
  if (Stopped) return 0;
  const int32_t got = ReadSource(buffer, count);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (int32_t i = 0; i + 1 < got; i += 2) {
    if (bytes[i] == 0 && bytes[i + 1] == 0) {
      Stopped = true;
      return i;
    }
  }
  return got;
}

}  // namespace qm
