// The rows a search window's units came from, each with the window index of its offset 0, so
// that a window index and a document position convert into each other without walking the
// document. Whole blocks of rows read as one run of the text file stand as one entry, a run: the
// window finds a place in one from the block's records, where each row's region tells its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/document/MOXDef.h"

namespace qm {

class TWindowRows {
public:
  struct TRow {
    int32_t Index = 0;     // the document row (a run's first)
    int32_t Length = 0;    // units of its text
    int32_t EndChars = 0;  // units of its line end
    int64_t Start = 0;     // the window index of its offset 0, below 0 when cut off in front
    int32_t Rows = 0;      // a run: its number of whole rows; 0 for a row
    int64_t Units = 0;     // a run: its units, line ends included
    int32_t Block = -1;    // a run: the document's block of its rows
    int64_t File = -1;     // a run: the byte offset of its first unit in the text file

    bool IsRun() const { return Rows > 0; }
    int32_t LastIndex() const { return IsRun() ? Index + Rows - 1 : Index; }
    int64_t End() const { return Start + (IsRun() ? Units : int64_t{Length} + EndChars); }
  };
  static constexpr size_t kNone = SIZE_MAX;

  void Clear() { rows_.clear(); }
  // Adds a row or run after the others; one already there (a row that a read went on with) is
  // kept.
  void Append(const TRow& row) {
    if (rows_.empty() || rows_.back().LastIndex() < row.Index) rows_.push_back(row);
  }
  // Puts rows and runs, given from the last to the first, in front; rows already there are kept.
  void Prepend(const std::vector<TRow>& lastFirst);
  // Moves every row's window index by delta.
  void Shift(int64_t delta);
  // Forgets rows with no unit between window indexes 0 and count.
  void Trim(int64_t count);

  // The position of a window index; false when it falls inside a two-unit line end, outside
  // the rows or in a run. wrappedEnd, when given, receives whether the position is the end of a
  // row that goes on without a line end.
  bool PositionAt(int64_t index, TLinePosition& pos, bool* wrappedEnd = nullptr) const;
  // The same within one row: offset counted from the row's offset 0.
  static bool PositionIn(const TRow& row, int64_t offset, TLinePosition& pos, bool* wrappedEnd);
  // Whether a position lies in a row held: its row is here and its offset within the text.
  bool HoldsPlace(TLinePosition pos) const;
  // The window index of a position; -1 when its row is not held.
  int64_t IndexOf(TLinePosition pos) const;

  // The run that holds window index (its end included), or that document row; null when
  // there is none.
  const TRow* RunAt(int64_t index) const;
  const TRow* RunOf(int32_t row) const;

private:
  // The last entry starting at or before index, or the entry count when none does.
  size_t EntryAt(int64_t index) const;
  // The entry of that document row, or kNone when it is not held.
  size_t Find(int32_t index) const;

  // Ordered by row, so also by window index.
  std::vector<TRow> rows_;
  // Where the last lookup found its entry.
  mutable size_t hint_ = 0;
};

}  // namespace qm
