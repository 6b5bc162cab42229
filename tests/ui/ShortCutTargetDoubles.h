// An action and a menu item that record what the shortcut machinery does to them.
#pragma once

#include "platform/gui/Action.h"
#include "platform/gui/MenuItem.h"

namespace qm::test {

class TRecordingAction : public TCustomAction {
public:
  explicit TRecordingAction(bool runs = true) : runs_(runs) { SetShortCut(0xFFFF); }
  bool Execute() override {
    ++executions;
    return runs_;
  }

  int executions = 0;

private:
  bool runs_;
};

class TRecordingMenuItem : public TMenuItem {
public:
  void Click() override { ++clicks; }

  int clicks = 0;
};

}  // namespace qm::test
