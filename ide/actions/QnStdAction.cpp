// The IDE's commands hand their events to their procedures.
#include "ide/actions/QnStdAction.h"

namespace qm {

TQnStdAction::TQnStdAction(TComponent* owner) : TLtAction(owner) {
  OnExecute = TNotifyEvent::Of<&TQnStdAction::StdExecute>(this);
  OnUpdate = TNotifyEvent::Of<&TQnStdAction::StdUpdate>(this);
}

void TQnStdAction::StdExecute(TObject* sender) {
  if (ExecuteProc) ExecuteProc(sender);
}

void TQnStdAction::StdUpdate(TObject* sender) {
  if (UpdateProc) UpdateProc(sender);
}

}  // namespace qm
