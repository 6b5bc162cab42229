// Converting window indexes and document positions through the rows held.
#include "editor/search/WindowRows.h"

#include <algorithm>

namespace qm {

void TWindowRows::Prepend(const std::vector<TRow>& lastFirst) {
  const int32_t firstHeld = rows_.empty() ? INT32_MAX : rows_.front().Index;
  auto end = lastFirst.rbegin();
  while (end != lastFirst.rend() && end->Index < firstHeld) ++end;
  rows_.insert(rows_.begin(), lastFirst.rbegin(), end);
}

void TWindowRows::Shift(int64_t delta) {
  for (TRow& row : rows_) row.Start += delta;
}

void TWindowRows::Trim(int64_t count) {
  const auto keepFrom = std::find_if(rows_.begin(), rows_.end(),
                                     [](const TRow& row) { return row.Start + row.Length + row.EndChars >= 0; });
  rows_.erase(rows_.begin(), keepFrom);
  while (!rows_.empty() && rows_.back().Start > count) rows_.pop_back();
}

bool TWindowRows::PositionAt(int64_t index, TLinePosition& pos) const {
  // The last row starting at or before the index; among empty rows sharing a start, any will do.
  auto after = std::upper_bound(rows_.begin(), rows_.end(), index,
                                [](int64_t value, const TRow& row) { return value < row.Start; });
  if (after == rows_.begin()) return false;
  const TRow& row = *(after - 1);
  const int64_t offset = index - row.Start;
  if (offset <= row.Length) {
    pos = {row.Index, static_cast<int32_t>(offset)};
    return true;
  }
  // Only the place after a whole line end begins the next row; the one inside it is no place.
  if (row.EndChars == 0 || offset != row.Length + row.EndChars) return false;
  pos = {row.Index + 1, 0};
  return true;
}

int64_t TWindowRows::IndexOf(TLinePosition pos) const {
  auto found = std::lower_bound(rows_.begin(), rows_.end(), pos.Index,
                                [](const TRow& row, int32_t value) { return row.Index < value; });
  if (found == rows_.end() || found->Index != pos.Index) return -1;
  return found->Start + pos.Offset;
}

}  // namespace qm
