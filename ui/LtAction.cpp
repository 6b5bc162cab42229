// The IDE's commands ask their target last.
#include "ui/LtAction.h"

namespace qm {

bool TLtAction::UpdateThroughTarget() {
  QObject* target = GetTarget();
  if (!target || !HandlesTarget(target)) return false;
  UpdateTarget(target);
  return true;
}

bool TLtAction::ExecuteThroughTarget() {
  QObject* target = GetTarget();
  if (!target || !HandlesTarget(target)) return false;
  ExecuteTarget(target);
  return true;
}

}  // namespace qm
