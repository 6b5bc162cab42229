// A word set that tells its holder when it changes: the kernel's header and footer wrap sets.
#pragma once

#include "editor/document/WordCollection.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TMOXWordCollection : public TWordCollection {
public:
  TNotifyEvent OnChange;

protected:
  void Changed() override {
    if (OnChange) OnChange(this);
  }
};

}  // namespace qm
