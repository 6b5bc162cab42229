/*
 * Classifies a JIS stream byte by byte with a small state machine that tracks which character set
 * the escape sequences have selected. state_ is the place within a character or sequence, and
 * fallback_ the set to return to when a sequence selects none that is recognised. The outcome of
 * Next depends on these two fields and the byte alone, so every byte must be passed in stream
 * order, and Reset must come before a new stream.
 */
#include "editor/codes/JisByteFollower.h"

#include "editor/codes/EscapeByte.h"

namespace qm {

namespace {

constexpr uint8_t kSpace = 0x20;

bool IsControl(uint8_t byte) { return byte < kSpace || byte == 0x7F; }
bool IsGraphic(uint8_t byte) { return byte > kSpace && byte < 0x7F; }
bool IsOtherIntermediate(uint8_t byte) { return (byte >= 0x29 && byte <= 0x2B) || (byte >= 0x2D && byte <= 0x2F); }

}  // namespace

TJisByteFollower::TStep TJisByteFollower::Next(uint8_t raw) {
  TStep step;
  // The decoder reads every byte as its low seven bits.
  const auto byte = static_cast<uint8_t>(raw & 0x7F);
  const bool eightBit = raw >= 0x80;
  // A byte that is not graphic cannot complete a pair. state_ is already PairFirst when it falls
  // through to the switch, so an ESC after 0x24 still opens a sequence, with PairFirst as its
  // fallback.
  if (state_ == PairSecond) {
    state_ = PairFirst;
    if (IsGraphic(byte)) {
      step.Lossy = eightBit;
      return step;
    }
    // The pair ends as a substitution and the byte is read again as the start of a character.
  }
  const auto enterSet = [&](TState set) {
    state_ = set;
    step.EscapeEnded = true;
  };
  switch (state_) {
    case Ascii:
    case Katakana:
    case PairFirst:
      if (byte == kEscapeByte) {
        fallback_ = state_;
        state_ = Escape;
      } else if (IsControl(byte)) {
        // A control byte ends any selected set: after 0x0A inside a two-byte set, a following 0x3F
        // is a question mark, not half of a pair.
        state_ = Ascii;
      } else if (byte == kSpace || state_ == Ascii) {
        // The raw byte is compared, so 0xBF is not a question mark of the text. Outside Ascii only
        // a space gets here, which leaves Question false.
        step.Question = raw == '?';
        // 0xBF comes out as "?" and is tallied as one.
        step.Lossy = eightBit && !(state_ == Ascii && byte == '?');
        return step;
      } else if (state_ == PairFirst) {
        state_ = PairSecond;
      }
      break;
    case Escape:
      if (byte == '$') {
        state_ = EscapeDollar;
      } else if (byte == '(') {
        state_ = EscapeParen;
      } else if (IsOtherIntermediate(byte)) {
        state_ = OtherDesignation;
      } else {
        // The byte that breaks off a sequence is consumed with it and not read again as text.
        enterSet(fallback_);
      }
      break;
    case EscapeDollar:
      if (byte == '(') {
        state_ = EscapeDollarParen;
      } else if (byte == '@' || byte == 'B') {
        enterSet(PairFirst);
      } else if (IsOtherIntermediate(byte)) {
        state_ = OtherDesignation;
      } else {
        enterSet(fallback_);
      }
      break;
    case EscapeParen:
      if (byte == 'A' || byte == 'B' || byte == 'H' || byte == 'J') {
        enterSet(Ascii);
      } else {
        enterSet(byte == 'I' ? Katakana : fallback_);
      }
      break;
    case EscapeDollarParen:
      enterSet(byte == '@' || byte == 'B' || byte == 'D' ? PairFirst : fallback_);
      break;
    default:  // OtherDesignation: the sequence's final byte
      enterSet(fallback_);
      break;
  }
  step.Lossy = eightBit;
  return step;
}

}  // namespace qm
