// What one display update did to a pane's picture: which screen rows must be painted and how
// far the picture moved, so that the update ends with the cheapest repaint.
#pragma once

#include <cstdint>
#include <vector>

namespace qm {

class TUpdateDrawAnalyzer {
public:
  // rowCount row slots are tracked (the wholly visible rows and a partly visible one);
  // negative counts are taken as 0.
  void SetRowCount(int32_t fullRows, int32_t rowCount);
  // Nothing moved and nothing is invalid; the values are those the update starts from.
  void Reset(int32_t topRow, int32_t leftColumn, int32_t lineCount);
  // Slots outside the tracked ones are ignored.
  void InvalidateRows(int32_t first, int32_t count);
  void InvalidateAll() { InvalidateRows(0, rowCount_); }
  // Positive: the text moves left (up), towards later columns (rows).
  void ScrollColumns(int32_t columns);
  void ScrollRows(int32_t rows);

  bool HasChanges() const { return changeCount_ > 0; }
  int32_t RowCount() const { return rowCount_; }
  int32_t FullRows() const { return fullRows_; }
  // For each slot, the slot of the old picture whose pixels belong there now, or -1 when the
  // row must be painted. The map has RowCount() + 1 entries.
  const std::vector<int32_t>& Map() const { return map_; }
  bool RowInvalid(int32_t slot) const;
  bool AnyInvalid() const;
  int32_t HorzShift() const { return horzShift_; }
  int32_t VertShift() const { return vertShift_; }
  int32_t TopRow() const { return topRow_; }
  int32_t LeftColumn() const { return leftColumn_; }
  int32_t LineCount() const { return lineCount_; }

private:
  void Fill(int32_t first, int32_t count, int32_t value);

  std::vector<int32_t> map_ = {0};
  int32_t rowCount_ = 0;
  int32_t fullRows_ = 0;
  int32_t horzShift_ = 0;
  int32_t vertShift_ = 0;
  int32_t topRow_ = 0;
  int32_t leftColumn_ = 0;
  int32_t lineCount_ = 0;
  int32_t changeCount_ = 0;
};

}  // namespace qm
