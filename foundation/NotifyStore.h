// Stores that tell registered listeners when they changed: once per batch of changes, and
// once at the end of a whole load.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CustomStore.h"
#include "platform/rtl/Method.h"

namespace qm {

using TNotifyEvent = TMethod<void(TObject* sender)>;

class TCustomNotifyStore : public TCustomStore {
public:
  void AddNotifyEvent(TNotifyEvent event);
  // Removes the first copy only.
  void RemoveNotifyEvent(TNotifyEvent event);

  void BeginUpdate();
  // The outermost end calls every listener, in the order they were added, when anything changed.
  void EndUpdate();
  // A change: listeners run at once outside a batch, once at its end inside one.
  void Changed();
  int32_t UpdateCount() const { return updateCount_; }

protected:
  void BeginLoad() override { BeginUpdate(); }
  void EndLoad() override { EndUpdate(); }

private:
  int32_t updateCount_ = 0;
  int32_t changeCount_ = 0;
  std::vector<TNotifyEvent> listeners_;
};

enum class TListNotifyKind : uint8_t { Added = 0, Deleted = 1, Cleared = 2, Reloaded = 3 };
using TListNotifyEvent = TMethod<void(TObject* sender, TListNotifyKind kind, void* item)>;

// A store of a list, whose list listeners hear of each item added or deleted at once.
class TCustomNotifyListStore : public TCustomNotifyStore {
public:
  void AddListNotifyEvent(TListNotifyEvent event);
  void RemoveListNotifyEvent(TListNotifyEvent event);

protected:
  void NotifyAdded(void* item) { NotifyList(TListNotifyKind::Added, item); }
  void NotifyDeleted(void* item) { NotifyList(TListNotifyKind::Deleted, item); }
  void NotifyCleared() { NotifyList(TListNotifyKind::Cleared, nullptr); }
  void NotifyReloaded() { NotifyList(TListNotifyKind::Reloaded, nullptr); }

private:
  void NotifyList(TListNotifyKind kind, void* item);
  std::vector<TListNotifyEvent> listListeners_;
};

}  // namespace qm
