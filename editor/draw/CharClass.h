// The class word of a UTF-16 code unit: neighbouring characters with equal class words belong to
// the same word for caret motion, word selection and the plain-text token analyzer.
#pragma once

#include <cstdint>

#include "editor/draw/CharBlocks.h"

namespace qm {

// The kind of a code unit within its block, the high byte of its class word.
enum class TCharKind : uint8_t {
  Ordinary = 0,
  Unassigned = 1,  // left unassigned by Unicode 2.0, within blocks 6 to 70
  Nul = 2,
  Tab = 3,
  LineFeed = 4,
  CarriageReturn = 5,
  Space = 6,  // the space and the ideographic space
  Punctuation = 7,  // ASCII punctuation and symbols and their full-width forms
  Digit = 8,
  Letter = 9,  // ASCII Latin letters and their full-width forms
  HalfWidthKatakana = 10,
};

// Block number in the low byte, kind in the high byte.
constexpr uint32_t MakeCharClass(TCharBlock block, TCharKind kind) {
  return static_cast<uint32_t>(kind) << 8 | static_cast<uint32_t>(block);
}

// Only the low 16 bits of ch count; surrogate halves are classed one by one.
uint32_t GetCharClass(uint32_t ch);

}  // namespace qm
