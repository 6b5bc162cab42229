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
  // Copies the ASCII bytes that start the buffered input, at most units of them; returns how many.
  int32_t CopyAsciiRun(uint8_t* out, int32_t units);
  // Decodes the character that starts with lead (already consumed); 0xFFFFFFFF when ill-formed.
  uint32_t DecodeSequence(uint8_t lead);
  // Most Japanese text is three-byte sequences; whole in the buffer they need no refill checks.
  bool IsBufferedThreeByteSequence(uint8_t lead) const {
    return (lead & 0xF0) == 0xE0 && fill_ - position_ >= 2 && (input_[position_] & 0xC0) == 0x80 &&
           (input_[position_ + 1] & 0xC0) == 0x80;
  }
  uint32_t TakeThreeByteSequence(uint8_t lead) {
    const uint32_t value = (lead & 0x0Fu) << 12 | (input_[position_] & 0x3Fu) << 6 | (input_[position_ + 1] & 0x3Fu);
    position_ += 2;
    return value;
  }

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
