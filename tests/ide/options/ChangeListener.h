// Counts the change notices that an option store sends.
#pragma once

#include "foundation/NotifyStore.h"

namespace qm::test {

struct Listener {
  int calls = 0;
  void StoreChanged(TObject*) { ++calls; }
  TNotifyEvent Event() { return TNotifyEvent::Of<&Listener::StoreChanged>(this); }
};

}  // namespace qm::test
