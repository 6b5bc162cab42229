// Hands output to the write callback until it has taken every byte, within a bound on retries.
#include "converters/ConvOutput.h"

#include <cstring>

namespace qm::conv {

uint8_t* TConvOutput::HandOverStage(uint8_t* end) {
  uint8_t* const begin = info_.OutBuf;
  Write(begin, kStageSize);
  const size_t rest = static_cast<size_t>(end - begin) - kStageSize;
  std::memmove(begin, begin + kStageSize, rest);
  used_ = rest;
  return begin + rest;
}

void TConvOutput::Flush() {
  Write(info_.OutBuf, used_);
  used_ = 0;
}

void TConvOutput::Write(uint8_t* bytes, size_t size) {
  int fruitless = 0;
  while (size > 0 && !gaveUp_) {
    const int32_t offered = static_cast<int32_t>(size);
    const int32_t taken = info_.WriteProc(info_.WriteUserData, bytes, offered);
    if (taken <= 0) {
      gaveUp_ = ++fruitless >= kMaxFruitlessWrites;
      continue;
    }
    fruitless = 0;
    // A callback that claims more than it was offered took all of it.
    const size_t step = taken < offered ? static_cast<size_t>(taken) : size;
    bytes += step;
    size -= step;
  }
}

}  // namespace qm::conv
