// Follows a 7-bit JIS byte stream the way the JIS library's decoder reads it, far enough to tell
// which bytes come out as a real "?" and which it cannot read faithfully, so that a reader can
// tell the library's substitutions from question marks of the text.
#pragma once

#include <cstdint>

namespace qm {

class TJisByteFollower {
public:
  struct TStep {
    // The byte is a "?" of the text.
    bool Question = false;
    // An 8-bit byte, read as its low seven bits; one that comes out as "?" is not marked here.
    bool Lossy = false;
    // The byte ended an escape sequence: the next byte starts a character.
    bool EscapeEnded = false;
  };

  TStep Next(uint8_t raw);
  void Reset() { *this = {}; }

private:
  enum TState : uint8_t { Ascii, Katakana, PairFirst, PairSecond, Escape, EscapeDollar, EscapeParen,
                          EscapeDollarParen, OtherDesignation };

  TState state_ = Ascii;
  TState fallback_ = Ascii;
};

}  // namespace qm
