// The rows a search window's units came from, each with the window index of its offset 0, so
// that a window index and a document position convert into each other without walking the
// document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/document/MOXDef.h"

namespace qm {

class TWindowRows {
public:
  struct TRow {
    int32_t Index = 0;     // the document row
    int32_t Length = 0;    // units of its text
    int32_t EndChars = 0;  // units of its line end
    int64_t Start = 0;     // the window index of its offset 0, below 0 when cut off in front
  };

  void Clear() { rows_.clear(); }
  // Adds a row after the others; one already there (a row that a read went on with) is kept.
  void Append(const TRow& row) {
    if (rows_.empty() || rows_.back().Index < row.Index) rows_.push_back(row);
  }
  // Puts rows, given from the last to the first, in front; rows already there are kept.
  void Prepend(const std::vector<TRow>& lastFirst);
  // Moves every row's window index by delta.
  void Shift(int64_t delta);
  // Forgets rows with no unit between window indexes 0 and count.
  void Trim(int64_t count);

  // The position of a window index; false when it falls inside a two-unit line end or outside
  // the rows. wrappedEnd, when given, receives whether the position is the end of a row that
  // goes on without a line end.
  bool PositionAt(int64_t index, TLinePosition& pos, bool* wrappedEnd = nullptr) const;
  // Whether the position lies in a row held: its row is here and its offset within the text.
  bool HoldsPlace(TLinePosition pos) const;
  // The window index of a position; -1 when its row is not held.
  int64_t IndexOf(TLinePosition pos) const;

private:
  // The last row starting at or before index, or the row count when none does.
  size_t RowAt(int64_t index) const;
  // The row of that document index, or null when it is not held.
  const TRow* Find(int32_t index) const;

  // Ordered by row, so also by window index.
  std::vector<TRow> rows_;
  // Where the last lookup found its row.
  mutable size_t hint_ = 0;
};

}  // namespace qm
