// The source reads shared by the read converters.
#include "editor/codes/TextReadCoverter.h"

#include <algorithm>

namespace qm {

int32_t TTextReadCoverter::ReadSource(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  // A negative result becomes 0, so a failing source reads as exhausted and sourceBytes_ never
  // runs backwards.
  const int32_t got = std::clamp(readProc_(data_, buffer, count), 0, count);
  sourceBytes_ += got;
  return got;
}

int32_t TTextReadCoverter::ReadSourceFully(void* buffer, int32_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  int32_t done = 0;
  while (done < count) {
    // A short delivery is not the end: asked for 4 bytes, a source giving 1 and then 3 still
    // yields 4.
    const int32_t got = ReadSource(bytes + done, count - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace qm
