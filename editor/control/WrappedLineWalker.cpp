// Character steps over wrapped records and surrogate pairs.
#include "editor/control/WrappedLineWalker.h"

#include "editor/document/SurrogatePair.h"
#include "editor/document/MOXDocument.h"

namespace qm {

// Every access fetches its record again: loading one record's text may swap out another's, so
// no text pointer is kept between calls.

TLinePosition TWrappedLineWalker::Normalize(TLinePosition pos) const {
  for (;;) {
    const TLineRecord& record = *document_.GetLineRecord(pos.Index);
    // The loop also passes empty continued records. The line's real end and the document's last
    // record stop it, with the position left at or past the text's end.
    if (pos.Offset < record.Length || record.EndKind != kEndContinued || pos.Index + 1 >= document_.LineCount())
      return pos;
    pos = {pos.Index + 1, 0};
  }
}

bool TWrappedLineWalker::UnitAt(TLinePosition pos, char16_t& unit) const {
  pos = Normalize(pos);
  const TLineRecord& record = *document_.GetLine(pos.Index);
  // A negative column passes Normalize unchanged and is refused here.
  if (pos.Offset < 0 || pos.Offset >= record.Length) return false;
  unit = record.Text[pos.Offset];
  return true;
}

bool TWrappedLineWalker::HasChar(TLinePosition pos) const {
  char16_t unit = 0;
  return UnitAt(pos, unit);
}

bool TWrappedLineWalker::NextUnit(TLinePosition& pos) const {
  const TLinePosition at = Normalize(pos);
  // The step may end at Length itself, one past the last unit; Normalize resolves that on the next
  // access.
  if (at.Offset >= document_.GetLineRecord(at.Index)->Length) return false;
  pos = {at.Index, at.Offset + 1};
  return true;
}

bool TWrappedLineWalker::PrevUnit(TLinePosition& pos) const {
  TLinePosition at = pos;
  // Loops because a previous record may be empty. From column 0 behind a continued record of 80
  // units, at becomes that record's column 80 and the result is column 79. A previous record that
  // is not continued belongs to another line.
  while (at.Offset <= 0) {
    if (at.Index <= 0) return false;
    const TLineRecord& previous = *document_.GetLineRecord(at.Index - 1);
    if (previous.EndKind != kEndContinued) return false;
    at = {at.Index - 1, previous.Length};
  }
  pos = {at.Index, at.Offset - 1};
  return true;
}

TLinePosition TWrappedLineWalker::AlignToChar(TLinePosition pos) const {
  char16_t unit = 0;
  if (!UnitAt(pos, unit) || !IsLowSurrogate(unit)) return pos;
  TLinePosition before = pos;
  // The halves may lie in different records, so the step back goes through PrevUnit. A low half
  // without its high half counts as a character of its own.
  if (PrevUnit(before) && UnitAt(before, unit) && IsHighSurrogate(unit)) return before;
  return pos;
}

bool TWrappedLineWalker::Next(TLinePosition& pos) const {
  char16_t unit = 0;
  // The unit is read before pos moves, since it decides whether a second step is due.
  if (!UnitAt(pos, unit) || !NextUnit(pos)) return false;
  char16_t following = 0;
  if (IsHighSurrogate(unit) && UnitAt(pos, following) && IsLowSurrogate(following)) NextUnit(pos);
  return true;
}

bool TWrappedLineWalker::Prev(TLinePosition& pos) const {
  if (!PrevUnit(pos)) return false;
  pos = AlignToChar(pos);
  return true;
}

}  // namespace qm
