// The base of the IDE's commands: an action that, when neither its list, the application nor
// its own update event takes it, asks a target it finds at run time to update or run it.
#pragma once

#include "platform/gui/Action.h"

class QObject;

namespace qm {

class TLtAction : public TAction {
public:
  using TAction::TAction;

  // The object the action works on now; none here.
  virtual QObject* GetTarget() { return nullptr; }

protected:
  // The target, when there is one and the action handles it, updates or runs the action.
  bool UpdateThroughTarget() override;
  bool ExecuteThroughTarget() override;
};

}  // namespace qm
