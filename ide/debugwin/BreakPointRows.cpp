/*
 * Keeps the breakpoints in display order and writes each one's position into its Index. Follow
 * applies the list's notifications, Sort and Exchange apply the user's reordering, and each of
 * them leaves Index equal to the row. The rows hold plain pointers and own nothing, so a deleted
 * breakpoint must be reported through Follow before its row is used again.
 */
#include "ide/debugwin/BreakPointRows.h"

#include <algorithm>
#include <string>
#include <utility>

#include "debug/session/BreakPointList.h"

namespace qm {

namespace {

// Byte order after ASCII letters are folded; other characters compare as they are.
int CompareText(const std::string& a, const std::string& b) {
  const size_t count = std::min(a.size(), b.size());
  for (size_t i = 0; i < count; ++i) {
    // Folding puts "a.pl" before "B.pl" (97 against 98); unfolded, the B with 66 would come first.
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const int ca = fold(static_cast<unsigned char>(a[i]));
    const int cb = fold(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one text begins the other, the shorter goes first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Compares instead of subtracting, which could overflow for values far apart.
int CompareNumber(int32_t a, int32_t b) { return a == b ? 0 : (a < b ? -1 : 1); }

int Compare(TBreakPointColumn column, const TBreakPoint& a, const TBreakPoint& b) {
  switch (column) {
    case TBreakPointColumn::FileName:
      if (const int result = CompareText(a.GetFileName(), b.GetFileName()); result != 0) return result;
      return CompareNumber(a.GetLine(), b.GetLine());
    case TBreakPointColumn::Line:
      return CompareNumber(a.GetLine(), b.GetLine());
    case TBreakPointColumn::Condition:
      return CompareText(a.GetCondition(), b.GetCondition());
    case TBreakPointColumn::PassCount:
      return CompareNumber(a.PassCount(), b.PassCount());
  }
  return 0;
}

}  // namespace

TBreakPoint* TBreakPointRows::At(int32_t row) const {
  return row >= 0 && row < Count() ? rows_[static_cast<size_t>(row)] : nullptr;
}

int32_t TBreakPointRows::IndexOf(const TBreakPoint* breakPoint) const {
  const auto found = std::find(rows_.begin(), rows_.end(), breakPoint);
  return found == rows_.end() ? -1 : static_cast<int32_t>(found - rows_.begin());
}

void TBreakPointRows::Follow(const TBreakPointList& list, TListNotifyKind kind, TBreakPoint* breakPoint) {
  switch (kind) {
    case TListNotifyKind::Added:
      // A breakpoint already listed is ignored, so it cannot take two rows.
      if (!breakPoint || IndexOf(breakPoint) >= 0) return;
      breakPoint->Index = Count();
      rows_.push_back(breakPoint);
      return;
    case TListNotifyKind::Deleted: {
      const int32_t row = IndexOf(breakPoint);
      if (row < 0) return;
      rows_.erase(rows_.begin() + row);
      // Rows behind the gap move up by one: after row 2 of 5 goes, indexes 3 and 4 become 2 and 3.
      for (size_t i = static_cast<size_t>(row); i < rows_.size(); ++i) --rows_[i]->Index;
      return;
    }
    case TListNotifyKind::Cleared:
      rows_.clear();
      return;
    case TListNotifyKind::Reloaded:
      rows_.clear();
      for (int32_t i = 0; i < list.Count(); ++i) rows_.push_back(&list.Items(i));
      // Equal or missing indexes keep the order the breakpoints were loaded in.
      std::stable_sort(rows_.begin(), rows_.end(),
                       [](const TBreakPoint* a, const TBreakPoint* b) { return a->Index < b->Index; });
      // Closes gaps and duplicates in the loaded indexes: 0, 3, 3 become 0, 1, 2.
      Renumber();
      return;
  }
}

void TBreakPointRows::Sort(TBreakPointColumn column, bool ascending) {
  std::stable_sort(rows_.begin(), rows_.end(), [column, ascending](const TBreakPoint* a, const TBreakPoint* b) {
    // Descending order swaps the operands instead of negating the result, so equal rows still
    // compare as equal and keep their order.
    return ascending ? Compare(column, *a, *b) < 0 : Compare(column, *b, *a) < 0;
  });
  Renumber();
}

bool TBreakPointRows::Exchange(int32_t row1, int32_t row2) {
  if (!At(row1) || !At(row2)) return false;
  std::swap(rows_[static_cast<size_t>(row1)], rows_[static_cast<size_t>(row2)]);
  // The indexes travelled with the pointers. After rows 1 and 4 change places, row 1 holds index
  // 4, and this swap makes it 1 again.
  std::swap(rows_[static_cast<size_t>(row1)]->Index, rows_[static_cast<size_t>(row2)]->Index);
  return true;
}

void TBreakPointRows::Renumber() {
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->Index = static_cast<int32_t>(i);
}

}  // namespace qm
