// Read converters for UTF-16 files: little-endian passes through, big-endian swaps each unit.
#pragma once

#include "editor/codes/TextReadCoverter.h"

namespace qm {

// Delivers whole units only: a unit split between two source reads is joined, and a single byte
// at the end of the source, half a unit, is read as the substitution unit "?".
class TUTF16TextReadCoverter : public TTextReadCoverter {
public:
  void Reset() override {
    TTextReadCoverter::Reset();
    pendingFlag_ = false;
  }
  int32_t Read(void* buffer, int32_t count) override;
  bool CheckBOM() override;

protected:
  TUTF16TextReadCoverter(TReadProc readProc, void* data, bool bigEndian)
      : TTextReadCoverter(readProc, data), bigEndian_(bigEndian) {}

private:
  bool bigEndian_;
  bool pendingFlag_ = false;
  uint8_t pendingByte_ = 0;
};

class TUTF16leTextReadCoverter : public TUTF16TextReadCoverter {
public:
  TUTF16leTextReadCoverter(TReadProc readProc, void* data) : TUTF16TextReadCoverter(readProc, data, false) {}
};

class TUTF16beTextReadCoverter : public TUTF16TextReadCoverter {
public:
  TUTF16beTextReadCoverter(TReadProc readProc, void* data) : TUTF16TextReadCoverter(readProc, data, true) {}
};

}  // namespace qm
