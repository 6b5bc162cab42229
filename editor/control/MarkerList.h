// Line markers sorted by row, at most one item per row, moved and destroyed as rows change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/control/Marker.h"
#include "editor/control/MarkerItem.h"
#include "platform/rtl/Exception.h"

namespace qm {

class TMarkerList {
public:
  TMarkerList() = default;
  // Runs the delete handler of every marker left.
  ~TMarkerList();
  // Deleted so items and markers keep one owner.
  TMarkerList(const TMarkerList&) = delete;
  TMarkerList& operator=(const TMarkerList&) = delete;

  // A new marker at the head of row's item; the row must not be negative.
  TMarker* AddMarker(int32_t row);
  // Runs the marker's delete handler, then frees it, and its item when that was the last one.
  // The marker must come from this list.
  void DeleteMarker(TMarker* marker);
  // Destroys every marker, each item leaving the list before its markers' handlers run.
  void Clear();

  // Rows index .. index + oldCount - 1 were replaced by newCount rows: markers below the range
  // follow it, markers on rows that went away die, markers on the first newCount rows stay.
  // Handlers run once the list is consistent again: move handlers first, then delete handlers.
  void RowsReplaced(int32_t index, int32_t oldCount, int32_t newCount);

  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  TMarkerItem* GetItem(int32_t index) const;
  // -1 when the row has no item.
  int32_t IndexOfLine(int32_t row) const;

  // A forward scan for painting rows row .. row + count - 1; ScanLine takes increasing rows
  // and returns the item of each, or nullptr.
  void BeginScan(int32_t row, int32_t count);
  TMarkerItem* ScanLine(int32_t row);

  // Raises EListError naming the broken rule: rows ascending, one item per row, no empty item,
  // every item and marker pointing at its owner, counts matching the chains.
  void CheckInvariants() const;

private:
  using TItems = std::vector<std::unique_ptr<TMarkerItem>>;
  struct TFound {
    int32_t index;  // the item's index on a hit, else the index of the first greater row
    bool hit;
  };

  TFound Search(int32_t row) const;
  void DestroyMarker(TMarker& marker);
  // Moves items [first, last) out of the list; their markers die in DestroyDetached.
  void Detach(int32_t first, int32_t last);
  void FreeDetached(TMarkerItem& item);
  void DestroyDetached();
  void NotifyMoved(int32_t firstIndex);

  TItems items_;
  // Items that have left the list and still hold markers whose delete handlers have to run.
  TItems detached_;
  int32_t scanIndex_ = 0;
  int32_t scanLeft_ = 0;
};

}  // namespace qm
