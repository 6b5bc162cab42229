// The generic edit commands and their handlers.
#include "ui/MeAction.h"

#include <QWidget>

#include "ui/ActiveFormControl.h"

namespace qm {

bool TMeAction::HandlesTarget(QObject* target) {
  for (TMeActionHandler handler : MeActionHandlers()) {
    if (handler(*this, target, TMeHandlerMode::Handles, code_)) {
      activeHandler_ = handler;
      return true;
    }
  }
  return false;
}

void TMeAction::UpdateTarget(QObject* target) { RunActiveHandler(target, TMeHandlerMode::Update); }

void TMeAction::ExecuteTarget(QObject* target) { RunActiveHandler(target, TMeHandlerMode::Execute); }

QObject* TMeAction::GetTarget() { return GetActiveFormControl(); }

void TMeAction::RunActiveHandler(QObject* target, TMeHandlerMode mode) {
  if (!activeHandler_) return;
  // Cleared first, so that a failing handler leaves none behind.
  const TMeActionHandler handler = activeHandler_;
  activeHandler_ = nullptr;
  handler(*this, target, mode, code_);
}

}  // namespace qm
