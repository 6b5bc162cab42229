// Line markers sorted by row, at most one item per row, moved and destroyed as rows change.
#include "editor/control/MarkerList.h"

#include <algorithm>
#include <limits>

#include "foundation/ArrayList.h"

namespace qm {

namespace {
constexpr int64_t kMaxRow = std::numeric_limits<int32_t>::max();
}  // namespace

TMarkerList::~TMarkerList() { Clear(); }

TMarkerList::TFound TMarkerList::Search(int32_t row) const {
  int32_t low = 0;
  int32_t high = GetCount() - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t middleRow = items_[static_cast<size_t>(middle)]->row_;
    if (middleRow == row) return {middle, true};
    if (middleRow < row)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return {low, false};
}

TMarker* TMarkerList::AddMarker(int32_t row) {
  if (row < 0) throw EListError::Fmt("Invalid marker row (%d)", row);
  const TFound found = Search(row);
  if (!found.hit)
    items_.insert(items_.begin() + found.index, std::unique_ptr<TMarkerItem>(new TMarkerItem(this, row)));
  return items_[static_cast<size_t>(found.index)]->Add();
}

void TMarkerList::DeleteMarker(TMarker* marker) {
  if (!marker) return;
  if (!marker->item_ || marker->item_->list_ != this) throw EListError("Marker of another list");
  DestroyMarker(*marker);
}

void TMarkerList::DestroyMarker(TMarker& marker) {
  if (marker.dying_) return;
  marker.dying_ = true;
  if (marker.deleteProc_) marker.deleteProc_(marker.deleteData_, marker);
  // The handler may have changed the list, so the item is looked up afresh.
  TMarkerItem& item = *marker.item_;
  item.Unlink(&marker).reset();
  if (item.count_ > 0) return;
  if (!item.listed_) {
    FreeDetached(item);
    return;
  }
  const TFound found = Search(item.row_);
  items_.erase(items_.begin() + found.index);
}

void TMarkerList::Detach(int32_t first, int32_t last) {
  // Pushed last row first: DestroyDetached works from the back, so handlers run in row order.
  for (int32_t i = last - 1; i >= first; --i) {
    std::unique_ptr<TMarkerItem>& item = items_[static_cast<size_t>(i)];
    item->listed_ = false;
    item->detachedIndex_ = detached_.size();
    detached_.push_back(std::move(item));
  }
  items_.erase(items_.begin() + first, items_.begin() + last);
}

void TMarkerList::FreeDetached(TMarkerItem& item) {
  const size_t index = item.detachedIndex_;
  if (index != detached_.size() - 1) {
    std::swap(detached_[index], detached_.back());
    detached_[index]->detachedIndex_ = index;
  }
  detached_.pop_back();
}

// Handlers may delete markers, detached ones included, or even clear the list; every pass
// re-reads the detached items, and markers whose handler is already running are left to it.
void TMarkerList::DestroyDetached() {
  size_t i = detached_.size();
  while (i > 0) {
    i = std::min(i, detached_.size());
    if (i == 0) break;
    TMarkerItem& item = *detached_[i - 1];
    TMarker* marker = item.head_.get();
    while (marker && marker->dying_) marker = marker->next_.get();
    if (marker)
      DestroyMarker(*marker);
    else
      --i;
  }
}

void TMarkerList::Clear() {
  Detach(0, GetCount());
  scanLeft_ = 0;
  DestroyDetached();
}

void TMarkerList::RowsReplaced(int32_t index, int32_t oldCount, int32_t newCount) {
  if (index < 0 || oldCount < 0 || newCount < 0 || index + static_cast<int64_t>(oldCount) > kMaxRow ||
      index + static_cast<int64_t>(newCount) > kMaxRow)
    throw EListError::Fmt("Invalid row change (%d, %d, %d)", index, oldCount, newCount);
  const int32_t delta = newCount - oldCount;
  if (delta == 0) return;
  if (delta > 0 && !items_.empty() && items_.back()->row_ > kMaxRow - delta)
    throw EListError::Fmt("Invalid row change (%d, %d, %d)", index, oldCount, newCount);

  // Both searches run before any row changes: afterwards the first moved item may share its
  // row with one that is about to die.
  const int32_t moved = Search(index + oldCount).index;
  const int32_t doomed = delta < 0 ? Search(index + newCount).index : moved;
  for (size_t i = static_cast<size_t>(moved); i < items_.size(); ++i) {
    TMarkerItem& item = *items_[i];
    item.row_ += delta;
    for (TMarker* marker = item.head_.get(); marker; marker = marker->next_.get()) marker->movePending_ = true;
  }
  // The items on rows that went away leave the list before any handler runs, so a handler
  // finds the list sorted with one item per row.
  Detach(doomed, moved);
  scanLeft_ = 0;
  NotifyMoved(doomed);
  DestroyDetached();
}

void TMarkerList::NotifyMoved(int32_t firstIndex) {
  size_t i = static_cast<size_t>(firstIndex);
  while (i < items_.size()) {
    TMarkerItem& item = *items_[i];
    TMarker* marker = item.head_.get();
    while (marker && !marker->movePending_) marker = marker->next_.get();
    if (!marker) {
      ++i;
      continue;
    }
    marker->movePending_ = false;
    if (!marker->moveProc_) continue;
    const int32_t row = item.row_;
    marker->moveProc_(marker->moveData_, *marker);
    // The handler may have added or deleted markers; carry on from the same row.
    i = static_cast<size_t>(Search(row).index);
  }
}

TMarkerItem* TMarkerList::GetItem(int32_t index) const {
  if (index < 0 || index >= GetCount()) throw EListError::Fmt(kListIndexError, index);
  return items_[static_cast<size_t>(index)].get();
}

int32_t TMarkerList::IndexOfLine(int32_t row) const {
  const TFound found = Search(row);
  return found.hit ? found.index : -1;
}

void TMarkerList::BeginScan(int32_t row, int32_t count) {
  scanIndex_ = Search(row).index;
  scanLeft_ = 0;
  if (count <= 0) return;
  const int64_t last = static_cast<int64_t>(row) + count - 1;
  for (int32_t i = scanIndex_; i < GetCount() && items_[static_cast<size_t>(i)]->row_ <= last; ++i) ++scanLeft_;
}

TMarkerItem* TMarkerList::ScanLine(int32_t row) {
  while (scanLeft_ > 0 && scanIndex_ < GetCount()) {
    TMarkerItem* item = items_[static_cast<size_t>(scanIndex_)].get();
    if (item->row_ > row) return nullptr;
    ++scanIndex_;
    --scanLeft_;
    if (item->row_ == row) return item;
  }
  return nullptr;
}

void TMarkerList::CheckInvariants() const {
  for (size_t i = 0; i < items_.size(); ++i) {
    const TMarkerItem& item = *items_[i];
    if (i > 0 && items_[i - 1]->row_ >= item.row_) throw EListError("TMarkerList: Rows out of order.");
    if (item.list_ != this || !item.listed_) throw EListError("TMarkerList: Item of another list.");
    int32_t count = 0;
    for (const TMarker* marker = item.head_.get(); marker; marker = marker->next_.get()) {
      if (marker->item_ != &item) throw EListError("TMarkerList: Marker of another item.");
      ++count;
    }
    if (count == 0) throw EListError("TMarkerList: Empty item.");
    if (count != item.count_) throw EListError("TMarkerList: Marker count differs from the chain.");
  }
}

}  // namespace qm
