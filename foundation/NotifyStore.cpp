#include "foundation/NotifyStore.h"

#include <algorithm>

namespace qm {

namespace {

template <class Event>
void RemoveFirst(std::vector<Event>& events, const Event& event) {
  const auto found = std::find(events.begin(), events.end(), event);
  if (found != events.end()) events.erase(found);
}

}  // namespace

void TCustomNotifyStore::AddNotifyEvent(TNotifyEvent event) { listeners_.push_back(event); }

void TCustomNotifyStore::RemoveNotifyEvent(TNotifyEvent event) { RemoveFirst(listeners_, event); }

void TCustomNotifyStore::BeginUpdate() {
  if (updateCount_ == 0) changeCount_ = 0;
  ++updateCount_;
}

void TCustomNotifyStore::EndUpdate() {
  if (updateCount_ == 0) return;  // an unpaired end must not drive the count below zero
  if (--updateCount_ > 0 || changeCount_ == 0) return;
  // A listener may add or remove listeners while it runs: call the ones present now.
  const std::vector<TNotifyEvent> listeners = listeners_;
  for (const TNotifyEvent& listener : listeners) listener(this);
}

void TCustomNotifyStore::Changed() {
  BeginUpdate();
  ++changeCount_;
  EndUpdate();
}

void TCustomNotifyListStore::AddListNotifyEvent(TListNotifyEvent event) { listListeners_.push_back(event); }

void TCustomNotifyListStore::RemoveListNotifyEvent(TListNotifyEvent event) { RemoveFirst(listListeners_, event); }

void TCustomNotifyListStore::NotifyList(TListNotifyKind kind, void* item) {
  const std::vector<TListNotifyEvent> listeners = listListeners_;
  for (const TListNotifyEvent& listener : listeners) listener(this, kind, item);
}

}  // namespace qm
