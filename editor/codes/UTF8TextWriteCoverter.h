// Write converters for UTF-8 files, without and with a byte-order mark.
#pragma once

#include "editor/codes/TextWriteCoverter.h"

namespace qm {

// A surrogate pair becomes one four-byte sequence, also when a Write call ends between its
// halves; a lone surrogate becomes "?", as no well-formed UTF-8 can hold it.
class TUTF8nhTextWriteCoverter : public TTextWriteCoverter {
public:
  static constexpr int32_t kStageSize = 4096;

  using TTextWriteCoverter::TTextWriteCoverter;

  // Writes what is staged and empties the stage; a high surrogate still waiting for its low half
  // becomes "?", as does a lone low one, and both are tallied.
  void Flush() override;
  // Empties the stage and drops a kept odd byte or high surrogate.
  void Reset() override;
  // Output is staged and reaches the sink in pieces of 4096 bytes, the rest at Flush.
  int32_t Write(const void* buffer, int32_t count) override;

private:
  void PutByte(uint8_t byte) {
    if (fill_ == kStageSize) {
      WriteSink(stage_, fill_);
      fill_ = 0;
    }
    stage_[fill_++] = byte;
  }
  void PutUnit(char16_t unit);
  void PutCodePoint(uint32_t codePoint);
  void ClearStage();

  uint8_t stage_[kStageSize];
  int32_t fill_ = 0;
  bool pendingFlag_ = false;
  uint8_t pendingByte_ = 0;
  char16_t pendingHigh_ = 0;
  // Units put since the last Reset, to name where a lone surrogate was.
  int64_t units_ = 0;
};

class TUTF8TextWriteCoverter : public TUTF8nhTextWriteCoverter {
public:
  using TUTF8nhTextWriteCoverter::TUTF8nhTextWriteCoverter;
  // Writes EF BB BF.
  bool WriteBOM() override;
};

}  // namespace qm
