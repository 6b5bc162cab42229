// The invalid-row record of a display update.
#include "editor/control/UpdateDrawAnalyzer.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

// Keeps, for each row slot, the old slot whose pixels can be reused, and changes that map as the
// update scrolls or invalidates rows. Reset starts an update with every slot mapped to itself;
// scrolling moves the entries and puts -1 where new rows appear. SetRowCount with a new count
// rebuilds the map as wholly invalid. The shifts and the change count add up until the next Reset.
int32_t SaturatedAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void TUpdateDrawAnalyzer::SetRowCount(int32_t fullRows, int32_t rowCount) {
  rowCount = std::max(rowCount, 0);
  fullRows_ = std::clamp(fullRows, 0, rowCount);
  if (rowCount == rowCount_) return;
  rowCount_ = rowCount;
  map_.assign(static_cast<size_t>(rowCount_) + 1, 0);
  // A new size leaves nothing of the old picture that the map could point at.
  Fill(0, rowCount_ + 1, -1);
  ++changeCount_;
}

void TUpdateDrawAnalyzer::Reset(int32_t topRow, int32_t leftColumn, int32_t lineCount) {
  topRow_ = topRow;
  leftColumn_ = leftColumn;
  lineCount_ = lineCount;
  for (int32_t i = 0; i <= rowCount_; ++i) map_[static_cast<size_t>(i)] = i;
  horzShift_ = vertShift_ = changeCount_ = 0;
}

void TUpdateDrawAnalyzer::Fill(int32_t first, int32_t count, int32_t value) {
  const int32_t begin = std::clamp(first, 0, rowCount_ + 1);
  // The sum is widened so it cannot overflow, and the end is never before begin. With 10 rows,
  // first -2 and count 5 fill slots 0 to 2.
  const int32_t end = static_cast<int32_t>(std::clamp<int64_t>(int64_t{first} + count, begin, rowCount_ + 1));
  std::fill(map_.begin() + begin, map_.begin() + end, value);
}

void TUpdateDrawAnalyzer::InvalidateRows(int32_t first, int32_t count) {
  if (count <= 0) return;
  Fill(first, count, -1);
  ++changeCount_;
}

void TUpdateDrawAnalyzer::ScrollColumns(int32_t columns) {
  if (columns == 0) return;
  horzShift_ = SaturatedAdd(horzShift_, columns);
  ++changeCount_;
}

void TUpdateDrawAnalyzer::ScrollRows(int32_t rows) {
  if (rows == 0) return;
  vertShift_ = SaturatedAdd(vertShift_, rows);
  ++changeCount_;
  // Widened first, because the lowest int32 has no positive int32 counterpart.
  const int64_t distance = rows < 0 ? -int64_t{rows} : rows;
  if (distance >= rowCount_) {
    Fill(0, rowCount_, -1);
    return;
  }
  const auto at = [this](int32_t i) -> int32_t& { return map_[static_cast<size_t>(i)]; };
  if (rows < 0) {
    const int32_t n = -rows;
    // Runs from the bottom up so no entry is overwritten before it is copied. Five untouched rows
    // scrolled by -2 become -1, -1, 0, 1, 2.
    for (int32_t i = rowCount_ - n - 1; i >= 0; --i) at(i + n) = at(i);
    Fill(0, n, -1);
    return;
  }
  // The partly visible row moves up into full view with only its visible part drawn.
  if (rowCount_ > fullRows_) at(rowCount_ - 1) = -1;
  // Runs from the top down for the same reason; scrolled by 2, five untouched full rows become 2,
  // 3, 4, -1, -1.
  for (int32_t i = 0; i < rowCount_ - rows; ++i) at(i) = at(i + rows);
  Fill(rowCount_ - rows, rows, -1);
}

bool TUpdateDrawAnalyzer::RowInvalid(int32_t slot) const {
  return slot >= 0 && slot < rowCount_ && map_[static_cast<size_t>(slot)] < 0;
}

bool TUpdateDrawAnalyzer::AnyInvalid() const {
  // The extra entry behind the last row slot is not a row and is left out.
  return std::any_of(map_.begin(), map_.begin() + rowCount_, [](int32_t entry) { return entry < 0; });
}

}  // namespace qm
