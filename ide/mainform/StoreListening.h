// A listener on a notifying store that a global holds: added when the listening starts, taken
// off when it ends, provided the global still holds the store it was added to (a store freed
// and made again in between has never heard of the listener).
#pragma once

#include <functional>

#include "foundation/NotifyStore.h"

namespace qm {

class TStoreListening {
public:
  using TStoreOf = std::function<TCustomNotifyStore*()>;

  // Nothing is added while storeOf gives null.
  TStoreListening(TStoreOf storeOf, TNotifyEvent event);
  ~TStoreListening();
  TStoreListening(const TStoreListening&) = delete;
  TStoreListening& operator=(const TStoreListening&) = delete;

private:
  TStoreOf storeOf_;
  TNotifyEvent event_;
  TCustomNotifyStore* store_ = nullptr;
};

}  // namespace qm
