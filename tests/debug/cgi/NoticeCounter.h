// Counts the change notices of a store.
#pragma once

#include "foundation/NotifyStore.h"

namespace qm::test {

class TNoticeCounter : public TObject {
public:
  explicit TNoticeCounter(TCustomNotifyStore& store) { store.AddNotifyEvent(TNotifyEvent::Of<&TNoticeCounter::Heard>(this)); }
  int count = 0;

private:
  void Heard(TObject*) { ++count; }
};

}  // namespace qm::test
