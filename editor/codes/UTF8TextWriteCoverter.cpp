// Encoding UTF-16 units as UTF-8 through a 4096-byte stage.
#include "editor/codes/UTF8TextWriteCoverter.h"
#include "editor/document/SurrogatePair.h"

namespace qm {
namespace {

// Turns a stream of UTF-16LE bytes into UTF-8, gathered in a stage until that is full or Flush
// comes. Write joins bytes into units, PutUnit joins surrogate halves, and PutCodePoint spreads
// the result over one to four bytes. An odd byte or a high surrogate waits in a member for the
// next call, so calls may cut the text at any byte. Flush has to end the text, or the staged rest
// does not reach the sink.
constexpr uint8_t kReplacementByte = '?';

}  // namespace

void TUTF8nhTextWriteCoverter::PutCodePoint(uint32_t codePoint) {
  if (codePoint < 0x80) {
    PutByte(static_cast<uint8_t>(codePoint));
  } else if (codePoint < 0x800) {
    PutByte(static_cast<uint8_t>(0xC0 | (codePoint >> 6)));
    PutByte(static_cast<uint8_t>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    PutByte(static_cast<uint8_t>(0xE0 | (codePoint >> 12)));
    PutByte(static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F)));
    PutByte(static_cast<uint8_t>(0x80 | (codePoint & 0x3F)));
  } else {
    PutByte(static_cast<uint8_t>(0xF0 | (codePoint >> 18)));
    PutByte(static_cast<uint8_t>(0x80 | ((codePoint >> 12) & 0x3F)));
    PutByte(static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F)));
    PutByte(static_cast<uint8_t>(0x80 | (codePoint & 0x3F)));
  }
}

void TUTF8nhTextWriteCoverter::PutUnit(char16_t unit) {
  const int64_t index = units_++;
  if (pendingHigh_ != 0) {
    const char16_t high = pendingHigh_;
    pendingHigh_ = 0;
    if (IsLowSurrogate(unit)) {
      // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
      PutCodePoint(0x10000 + ((static_cast<uint32_t>(high) - 0xD800) << 10) + (unit - 0xDC00u));
      return;
    }
    // The lone high surrogate was the unit before this one. The current unit is still handled
    // below, so D83D then 0041 gives "?A", and a second high surrogate starts waiting in its turn.
    NoteSubstitution(index - 1);
    PutByte(kReplacementByte);
  }
  if (IsHighSurrogate(unit)) {
    pendingHigh_ = unit;
  } else if (IsLowSurrogate(unit)) {
    NoteSubstitution(index);
    PutByte(kReplacementByte);
  } else {
    PutCodePoint(unit);
  }
}

int32_t TUTF8nhTextWriteCoverter::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(buffer);
  int32_t i = 0;
  if (pendingFlag_) {
    pendingFlag_ = false;
    PutUnit(static_cast<char16_t>(pendingByte_ | (in[i++] << 8)));
  }
  for (; i + 1 < count; i += 2) PutUnit(static_cast<char16_t>(in[i] | (in[i + 1] << 8)));
  if (i < count) {
    pendingByte_ = in[i];
    pendingFlag_ = true;
  }
  return count;
}

void TUTF8nhTextWriteCoverter::Flush() {
  if (pendingHigh_ != 0) {
    pendingHigh_ = 0;
    // units_ already counts the waiting surrogate, the last unit put, so its index is one less.
    NoteSubstitution(units_ - 1);
    PutByte(kReplacementByte);
  }
  WriteSink(stage_, fill_);
  // The stage starts again; the tally stays readable after the text's end.
  ClearStage();
}

void TUTF8nhTextWriteCoverter::Reset() {
  TTextWriteCoverter::Reset();
  ClearStage();
  units_ = 0;
}

void TUTF8nhTextWriteCoverter::ClearStage() {
  fill_ = 0;
  pendingFlag_ = false;
  pendingHigh_ = 0;
}

bool TUTF8TextWriteCoverter::WriteBOM() {
  static constexpr uint8_t kMarkLE[2] = {0xFF, 0xFE};
  Write(kMarkLE, 2);
  return true;
}

}  // namespace qm
