// Read converters for UTF-8 files, without and with a byte-order mark.
#pragma once

#include "editor/codes/TextReadCoverter.h"

namespace qm {

// Characters beyond U+FFFF become surrogate pairs; ill-formed input becomes "?" without
// swallowing the character that follows it.
class TUTF8nhTextReadCoverter : public TTextReadCoverter {
public:
  static constexpr int32_t kInputSize = 4096;

  TUTF8nhTextReadCoverter(TReadProc readProc, void* data) : TTextReadCoverter(readProc, data) {}

  void Reset() override;
  // Decodes count / 2 units; fewer only when the source is exhausted.
  int32_t Read(void* buffer, int32_t count) override;

private:
  // The next input byte, refilling the buffer when it is used up; false at the end of the source.
  bool PeekByte(uint8_t& byte) {
    if (position_ >= fill_ && !Refill()) return false;
    byte = input_[position_];
    return true;
  }
  bool Refill();
  // Decodes ASCII and whole two- and three-byte sequences straight from the buffer into at most
  // units units; stops before anything else. Returns how many units it wrote.
  int32_t DecodeBuffered(uint8_t* out, int32_t units);
  // Decodes the character that starts with lead (already consumed); 0xFFFFFFFF when ill-formed.
  uint32_t DecodeSequence(uint8_t lead);

  uint8_t input_[kInputSize];
  int32_t fill_ = 0;
  int32_t position_ = 0;
  // The low half of a pair whose high half filled the last read.
  char16_t pendingLow_ = 0;
};

// Reads the mark EF BB BF as U+FEFF, so that CheckBOM can find and skip it.
class TUTF8TextReadCoverter : public TUTF8nhTextReadCoverter {
public:
  using TUTF8nhTextReadCoverter::TUTF8nhTextReadCoverter;
  bool CheckBOM() override;
};

}  // namespace qm
