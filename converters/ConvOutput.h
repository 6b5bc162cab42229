// The output side of a Convert call: the record's output buffer and its hand-over to the write
// callback.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converters/ConvInfo.h"

namespace qm::conv {

// The JIS encoder hands its output over in stages of this size rather than after every block.
inline constexpr size_t kStageSize = 4096;

// A write callback that takes nothing this many times in a row is taken to be stuck: the output is
// dropped and the Convert call ends, where it would otherwise be called for ever.
inline constexpr int kMaxFruitlessWrites = 1000;

class TConvOutput {
public:
  explicit TConvOutput(TConvInfo& info) : info_(info) {}
  TConvOutput(const TConvOutput&) = delete;
  TConvOutput& operator=(const TConvOutput&) = delete;

  // Room for `bytes` more bytes from the returned position; what is buffered goes to the writer
  // first when the buffer lacks that room. `bytes` is at most kOutputBufferSize.
  uint8_t* Reserve(size_t bytes) {
    if (used_ + bytes > kOutputBufferSize) Flush();
    return info_.OutBuf + used_;
  }
  // Marks the bytes up to `end` as output.
  void Commit(const uint8_t* end) { used_ = static_cast<size_t>(end - info_.OutBuf); }

  uint8_t* Cursor() const { return info_.OutBuf + used_; }
  uint8_t* StageEnd() const { return info_.OutBuf + kStageSize; }
  // Hands a full stage (kStageSize bytes) to the writer and moves the bytes written past it to the
  // front; returns the new position after them.
  uint8_t* HandOverStage(uint8_t* end);

  // Hands every buffered byte to the writer.
  void Flush();
  bool WriterGaveUp() const { return gaveUp_; }

private:
  void Write(uint8_t* bytes, size_t size);

  TConvInfo& info_;
  size_t used_ = 0;
  bool gaveUp_ = false;
};

}  // namespace qm::conv
