// A marker: one host value pinned to a document row, with handlers for when it moves or dies.
#pragma once

#include <cstdint>
#include <memory>

namespace qm {

class TMarkerItem;
class TMarkerList;

class TMarker {
public:
  // Called with the marker: after its row changed, or as it is destroyed.
  using TProc = void (*)(void* data, TMarker& marker);

  // Deleted so a marker, which its item owns and links, is never copied.
  TMarker(const TMarker&) = delete;
  TMarker& operator=(const TMarker&) = delete;

  // The row of the marker, -1 once its row has gone from the list.
  int32_t GetLine() const;
  TMarkerItem* GetItem() const { return item_; }

  intptr_t GetValue() const { return value_; }
  void SetValue(intptr_t value) { value_ = value; }
  void SetMoveHandler(TProc proc, void* data) {
    moveProc_ = proc;
    moveData_ = data;
  }
  void SetDeleteHandler(TProc proc, void* data) {
    deleteProc_ = proc;
    deleteData_ = data;
  }

private:
  friend class TMarkerItem;
  friend class TMarkerList;

  explicit TMarker(TMarkerItem* item) : item_(item) {}

  TMarkerItem* item_;
  std::unique_ptr<TMarker> next_;
  intptr_t value_ = 0;
  TProc moveProc_ = nullptr;
  void* moveData_ = nullptr;
  TProc deleteProc_ = nullptr;
  void* deleteData_ = nullptr;
  // Its row changed and its move handler has not run yet.
  bool movePending_ = false;
  // Its delete handler is running; deleting it again does nothing.
  bool dying_ = false;
};

}  // namespace qm
