// Write converters for UTF-16 files: little-endian passes through, big-endian swaps each unit.
#pragma once

#include "editor/codes/TextWriteCoverter.h"

namespace qm {

class TUTF16leTextWriteCoverter : public TTextWriteCoverter {
public:
  using TTextWriteCoverter::TTextWriteCoverter;

  int32_t Write(const void* buffer, int32_t count) override;
  // Writes FF FE.
  bool WriteBOM() override;
};

class TUTF16beTextWriteCoverter : public TTextWriteCoverter {
public:
  static constexpr int32_t kStageSize = 4096;

  using TTextWriteCoverter::TTextWriteCoverter;

  void Reset() override {
    TTextWriteCoverter::Reset();
    pendingFlag_ = false;
  }
  // Swaps up to 2048 units at a time into the stage and writes each stage full before returning;
  // a single byte left at the end forms a unit with the first byte of the next call.
  int32_t Write(const void* buffer, int32_t count) override;
  // Writes FE FF.
  bool WriteBOM() override;

private:
  uint8_t stage_[kStageSize];
  bool pendingFlag_ = false;
  uint8_t pendingByte_ = 0;
};

}  // namespace qm
