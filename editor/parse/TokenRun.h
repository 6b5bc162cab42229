// Runs and words of the token parser: a line tokenizes to runs of (run word, length), and every
// line record keeps a start word from which the line can be tokenized again on its own.
#pragma once

#include <cstdint>

#include "editor/document/LineRecord.h"

namespace qm {

// Token IDs run 1 .. count - 1; 0 is plain text of a state.
using TTokenId = uint16_t;
// The index of a tokenizer state (a parser table) in its processer.
using TParseState = uint16_t;

// In a token word: the line begins inside a token that started on an earlier line.
inline constexpr uint16_t kContinuedTokenBit = 0x8000;
inline constexpr uint16_t kTokenIdMask = 0x7FFF;

// A run word holds the state in its high half and the token ID in its low half.
inline constexpr uint32_t MakeRunWord(TParseState state, TTokenId id) { return uint32_t{state} << 16 | id; }
inline constexpr TParseState RunState(uint32_t word) { return static_cast<TParseState>(word >> 16); }
inline constexpr TTokenId RunTokenId(uint32_t word) { return static_cast<TTokenId>(word & kTokenIdMask); }

// A start word has the shape of a run word: TokenWord low, StartState high.
inline constexpr bool StartsInsideToken(uint32_t startWord) { return (startWord & kContinuedTokenBit) != 0; }

struct TTokenRun {
  uint32_t Word = 0;
  int32_t Length = 0;
  friend bool operator==(const TTokenRun&, const TTokenRun&) = default;
};

// Runs that always suffice for ParseLine of the record: every run but a lone empty one holds at
// least one character.
inline int32_t RunCapacityFor(const TLineRecord& record) { return record.CharCount() + 1; }

}  // namespace qm
