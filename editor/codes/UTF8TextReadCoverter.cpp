// Decoding UTF-8 one character at a time from a 4096-byte input buffer.
#include "editor/codes/UTF8TextReadCoverter.h"

#include <algorithm>
#include <bit>

namespace qm {
namespace {

constexpr uint32_t kIllFormed = 0xFFFFFFFF;
constexpr char16_t kReplacement = u'?';

inline void PutUnit(uint8_t* out, int32_t index, char16_t unit) {
  out[2 * index] = static_cast<uint8_t>(unit & 0xFF);
  out[2 * index + 1] = static_cast<uint8_t>(unit >> 8);
}

}  // namespace

void TUTF8nhTextReadCoverter::Reset() {
  fill_ = 0;
  position_ = 0;
  pendingLow_ = 0;
}

bool TUTF8nhTextReadCoverter::Refill() {
  fill_ = ReadSource(input_, kInputSize);
  position_ = 0;
  return fill_ > 0;
}

int32_t TUTF8nhTextReadCoverter::CopyAsciiRun(uint8_t* out, int32_t units) {
  // Locals, as stores through the byte pointer could otherwise alias the members.
  const uint8_t* const in = input_ + position_;
  const int32_t run = std::min(units, fill_ - position_);
  int32_t i = 0;
  for (; i < run && in[i] < 0x80; ++i) PutUnit(out, i, in[i]);
  position_ += i;
  return i;
}

uint32_t TUTF8nhTextReadCoverter::DecodeSequence(uint8_t lead) {
  const int length = std::countl_one(lead);  // 2 to 8
  uint64_t value = lead & (0x7Fu >> length);
  for (int i = 1; i < length; ++i) {
    uint8_t next;
    // A byte that does not continue the sequence is left to start the next character.
    if (!PeekByte(next) || (next & 0xC0) != 0x80) return kIllFormed;
    ++position_;
    value = (value << 6) | (next & 0x3F);
  }
  return value > 0x10FFFF ? kIllFormed : static_cast<uint32_t>(value);
}

int32_t TUTF8nhTextReadCoverter::Read(void* buffer, int32_t count) {
  const int32_t units = count / 2;
  auto* out = static_cast<uint8_t*>(buffer);
  int32_t done = 0;
  if (pendingLow_ != 0 && units > 0) {
    PutUnit(out, done++, pendingLow_);
    pendingLow_ = 0;
  }
  while (done < units) {
    // ASCII runs straight from the buffer.
    done += CopyAsciiRun(out + 2 * done, units - done);
    if (done == units) break;
    uint8_t lead;
    if (!PeekByte(lead)) break;
    ++position_;
    if (lead < 0x80) {
      PutUnit(out, done++, lead);
      continue;
    }
    const uint32_t value = lead < 0xC0 ? kIllFormed : IsBufferedThreeByteSequence(lead) ? TakeThreeByteSequence(lead)
                                                                                        : DecodeSequence(lead);
    if (value == kIllFormed) {
      PutUnit(out, done++, kReplacement);
    } else if (value <= 0xFFFF) {
      PutUnit(out, done++, static_cast<char16_t>(value));
    } else {
      const uint32_t offset = value - 0x10000;
      PutUnit(out, done++, static_cast<char16_t>(0xD800 + (offset >> 10)));
      const auto low = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
      if (done < units) PutUnit(out, done++, low); else pendingLow_ = low;
    }
  }
  return 2 * done;
}

bool TUTF8TextReadCoverter::CheckBOM() {
  uint8_t unit[2];
  return Read(unit, 2) == 2 && unit[0] == 0xFF && unit[1] == 0xFE;
}

}  // namespace qm
