// The markers of one row of a marker list, newest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/control/Marker.h"

namespace qm {

class TMarkerItem {
public:
  ~TMarkerItem();
  // Deleted so the owned chain of markers is never shared.
  TMarkerItem(const TMarkerItem&) = delete;
  TMarkerItem& operator=(const TMarkerItem&) = delete;

  int32_t GetRow() const { return row_; }
  int32_t GetCount() const { return count_; }
  // The list that holds the item; none once the item's row has gone.
  TMarkerList* GetList() const { return listed_ ? list_ : nullptr; }

  void Rewind() { cursor_ = head_.get(); }
  // The next marker of the iteration, nullptr at the end.
  TMarker* NextMarker();

private:
  friend class TMarker;
  friend class TMarkerList;

  TMarkerItem(TMarkerList* list, int32_t row) : list_(list), row_(row) {}
  TMarker* Add();
  std::unique_ptr<TMarker> Unlink(TMarker* marker);

  TMarkerList* list_;
  bool listed_ = true;
  // The item's place in its list's detached items once it has left the list.
  size_t detachedIndex_ = 0;
  int32_t row_;
  int32_t count_ = 0;
  std::unique_ptr<TMarker> head_;
  TMarker* cursor_ = nullptr;
};

}  // namespace qm
