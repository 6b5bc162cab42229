// Converting window indexes and document positions through the rows held.
#include "editor/search/WindowRows.h"

#include <algorithm>

namespace qm {

void TWindowRows::Prepend(const std::vector<TRow>& lastFirst) {
  const int32_t firstHeld = rows_.empty() ? INT32_MAX : rows_.front().Index;
  auto end = lastFirst.rbegin();
  while (end != lastFirst.rend() && end->LastIndex() < firstHeld) ++end;
  rows_.insert(rows_.begin(), lastFirst.rbegin(), end);
}

void TWindowRows::Shift(int64_t delta) {
  for (TRow& row : rows_) row.Start += delta;
}

void TWindowRows::Trim(int64_t count) {
  const auto keepFrom = std::find_if(rows_.begin(), rows_.end(), [](const TRow& row) { return row.End() >= 0; });
  rows_.erase(rows_.begin(), keepFrom);
  while (!rows_.empty() && rows_.back().Start > count) rows_.pop_back();
}

size_t TWindowRows::EntryAt(int64_t index) const {
  // Matches are looked up in the order the scan finds them, so mostly in the row last found or
  // a few after (before, backward) it.
  const size_t count = rows_.size();
  size_t row = std::min(hint_, count - 1);
  constexpr int kSteps = 16;
  if (rows_[row].Start <= index) {
    for (int step = 0; step < kSteps && row + 1 < count && rows_[row + 1].Start <= index; ++step) ++row;
    if (row + 1 == count || rows_[row + 1].Start > index) return row;
  } else {
    for (int step = 0; step < kSteps && row > 0 && rows_[row].Start > index; ++step) --row;
    if (rows_[row].Start <= index) {
      // The last of the rows sharing that start, as the search below finds.
      while (row + 1 < count && rows_[row + 1].Start <= index) ++row;
      return row;
    }
  }
  auto after = std::upper_bound(rows_.begin(), rows_.end(), index,
                                [](int64_t value, const TRow& row) { return value < row.Start; });
  return after == rows_.begin() ? count : static_cast<size_t>(after - rows_.begin() - 1);
}

bool TWindowRows::PositionAt(int64_t index, TLinePosition& pos, bool* wrappedEnd) const {
  if (rows_.empty()) return false;
  // The last row starting at or before the index; among empty rows sharing a start, any will do.
  const size_t found = EntryAt(index);
  if (found == rows_.size()) return false;
  hint_ = found;
  const TRow& row = rows_[found];
  return !row.IsRun() && PositionIn(row, index - row.Start, pos, wrappedEnd);
}

bool TWindowRows::PositionIn(const TRow& row, int64_t offset, TLinePosition& pos, bool* wrappedEnd) {
  if (offset <= row.Length) {
    pos = {row.Index, static_cast<int32_t>(offset)};
    if (wrappedEnd) *wrappedEnd = offset == row.Length && row.EndChars == 0;
    return true;
  }
  // Only the place after a whole line end begins the next row; the one inside it is no place.
  if (row.EndChars == 0 || offset != row.Length + row.EndChars) return false;
  pos = {row.Index + 1, 0};
  if (wrappedEnd) *wrappedEnd = false;
  return true;
}

size_t TWindowRows::Find(int32_t index) const {
  if (rows_.empty()) return kNone;
  // Without runs the rows held follow each other in the document, so a row's place is its
  // distance from the first.
  const int64_t at = int64_t{index} - rows_.front().Index;
  if (at >= 0 && at < static_cast<int64_t>(rows_.size()) && rows_[static_cast<size_t>(at)].Index == index)
    return static_cast<size_t>(at);
  // The last entry beginning at or before the row.
  auto after = std::upper_bound(rows_.begin(), rows_.end(), index,
                                [](int32_t value, const TRow& row) { return value < row.Index; });
  if (after == rows_.begin()) return kNone;
  const size_t found = static_cast<size_t>(after - rows_.begin() - 1);
  return rows_[found].LastIndex() >= index ? found : kNone;
}

bool TWindowRows::HoldsPlace(TLinePosition pos) const {
  const size_t found = Find(pos.Index);
  return found != kNone && !rows_[found].IsRun() && pos.Offset >= 0 && pos.Offset <= rows_[found].Length;
}

int64_t TWindowRows::IndexOf(TLinePosition pos) const {
  const size_t found = Find(pos.Index);
  return found == kNone || rows_[found].IsRun() ? -1 : rows_[found].Start + pos.Offset;
}

const TWindowRows::TRow* TWindowRows::RunAt(int64_t index) const {
  if (rows_.empty()) return nullptr;
  const size_t found = EntryAt(index);
  if (found == rows_.size()) return nullptr;
  hint_ = found;
  const TRow& entry = rows_[found];
  return entry.IsRun() && index <= entry.End() ? &entry : nullptr;
}

const TWindowRows::TRow* TWindowRows::RunOf(int32_t row) const {
  const size_t found = Find(row);
  return found != kNone && rows_[found].IsRun() ? &rows_[found] : nullptr;
}

}  // namespace qm
