// One line record of the paged line store: a display row's text, its line end, and what the
// token parser stores for the row.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"

namespace qm {

struct TLineRecord {
  // Byte offset of the row's region in the text file (the text in UTF-16LE, then its end
  // characters); -1 when the text is not in the file.
  int64_t SwapOffset = -1;
  // The resident text (not terminated), or null. Never stored in the block file.
  char16_t* Text = nullptr;
  uint16_t Length = 0;  // UTF-16 units, line end excluded
  TLineEndKind EndKind = kEndContinued;
  // Written and read by the parser package and the document; the store only keeps them.
  uint16_t ContinuedFrom = 0;
  uint16_t ContinuedTo = 0;
  uint16_t TokenWord = 0;  // bit 15: the row begins inside a token from an earlier row
  uint16_t StartState = 0;

  // TokenWord in the low half, StartState in the high half.
  uint32_t StartWord() const { return static_cast<uint32_t>(TokenWord) | static_cast<uint32_t>(StartState) << 16; }
  // Bytes of the row's region in the text file.
  int64_t RegionSize() const { return int64_t{Length} * 2 + kLineEndBytes[EndKind]; }
  // Characters of the row, line end included.
  int32_t CharCount() const { return int32_t{Length} + kLineEndChars[EndKind]; }
};

// A place in the store: the line's index in its block and the block's number.
struct TBlockCursor {
  int32_t Index = 0;
  int32_t Block = 0;
  friend bool operator==(const TBlockCursor&, const TBlockCursor&) = default;
};

}  // namespace qm
