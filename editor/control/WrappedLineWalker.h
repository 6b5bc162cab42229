// Steps through the characters of one logical line of a document, over the records a long line
// is wrapped into, taking the two halves of a surrogate pair as one character.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"

namespace qm {

class TMOXDocument;

class TWrappedLineWalker {
public:
  // The document must hold every position handed in.
  explicit TWrappedLineWalker(TMOXDocument& document) : document_(document) {}

  // The unit at pos; at the end of a wrapped record, the first unit of the next one. False at
  // the line's real end.
  bool UnitAt(TLinePosition pos, char16_t& unit) const;
  bool HasChar(TLinePosition pos) const;
  // pos at a wrapped record's end becomes the start of the record it continues in.
  TLinePosition Normalize(TLinePosition pos) const;
  // pos moved back onto the high half when it lies between the halves of a pair.
  TLinePosition AlignToChar(TLinePosition pos) const;

  // Past the character at pos; false at the line's real end. The result may be a wrapped
  // record's end.
  bool Next(TLinePosition& pos) const;
  // To the start of the character before pos; false at the line's start.
  bool Prev(TLinePosition& pos) const;

private:
  bool NextUnit(TLinePosition& pos) const;
  bool PrevUnit(TLinePosition& pos) const;

  TMOXDocument& document_;
};

}  // namespace qm
