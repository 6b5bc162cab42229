// The action class of the IDE's own commands: it runs and updates through two free procedures,
// which reach the main window and the global objects through globals.
#pragma once

#include "ui/LtAction.h"

namespace qm {

class TObject;

using TActionProc = void (*)(TObject* sender);

class TQnStdAction : public TLtAction {
public:
  // Its own execute and update events call the two procedures, so the action counts as
  // handled even while a procedure is missing.
  explicit TQnStdAction(TComponent* owner = nullptr);

  // Null: running the command does nothing.
  TActionProc ExecuteProc = nullptr;
  // Null: the enabled state is never changed (the command stays enabled).
  TActionProc UpdateProc = nullptr;

private:
  void StdExecute(TObject* sender);
  void StdUpdate(TObject* sender);
};

}  // namespace qm
