// Writing UTF-16 in either byte order.
#include "editor/codes/UTF16TextWriteCoverter.h"

namespace qm {
namespace {

// Hands UTF-16LE bytes on to the sink, unchanged for little-endian and swapped pair by pair
// through a stage for big-endian. Both marks go through Write as FF FE, so the big-endian one
// comes out as FE FF.
constexpr uint8_t kMarkLE[2] = {0xFF, 0xFE};  // U+FEFF as the editor holds it

}  // namespace

int32_t TUTF16leTextWriteCoverter::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  WriteSink(buffer, count);
  return count;
}

bool TUTF16leTextWriteCoverter::WriteBOM() {
  Write(kMarkLE, 2);
  return true;
}

int32_t TUTF16beTextWriteCoverter::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(buffer);
  int32_t i = 0;
  int32_t fill = 0;
  if (pendingFlag_) {
    // The kept byte came first in its unit, so it goes out second: 41 kept and 30 arriving give 30
    // 41.
    stage_[fill++] = in[i++];
    stage_[fill++] = pendingByte_;
    pendingFlag_ = false;
  }
  for (; i + 1 < count; i += 2) {
    // fill is always even here, as is the stage size, so a stage that is not full has room for
    // both bytes.
    if (fill == kStageSize) {
      WriteSink(stage_, fill);
      fill = 0;
    }
    stage_[fill++] = in[i + 1];
    stage_[fill++] = in[i];
  }
  WriteSink(stage_, fill);
  if (i < count) {
    pendingByte_ = in[i];
    pendingFlag_ = true;
  }
  return count;
}

bool TUTF16beTextWriteCoverter::WriteBOM() {
  Write(kMarkLE, 2);
  return true;
}

}  // namespace qm
