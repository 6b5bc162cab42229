// Action lists and the actions in them.
#include "platform/gui/ActionList.h"

#include <algorithm>

#include "platform/gui/ContainedAction.h"

namespace qm {

// The loop ends because ~TContainedAction calls SetActionList(nullptr), which erases the action
// from actions_.
TActionList::~TActionList() {
  while (!actions_.empty()) delete actions_.back();  // each takes itself out
}

int TActionList::IndexOf(const TContainedAction* action) const {
  const auto found = std::find(actions_.begin(), actions_.end(), action);
  return found == actions_.end() ? -1 : static_cast<int>(found - actions_.begin());
}

bool TActionList::UpdateAction(TBasicAction& action) {
  // Starts false, so an unassigned hook, or one that leaves it alone, lets the chain go on.
  bool handled = false;
  if (OnUpdate) OnUpdate(&action, handled);
  return handled;
}

bool TActionList::ExecuteAction(TBasicAction& action) {
  bool handled = false;
  if (OnExecute) OnExecute(&action, handled);
  return handled;
}

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

// Keeps actionList_ and the list's actions_ in step. Setting the same list again returns early and
// so keeps the action's position; a new list gets it at the end.
void TContainedAction::SetActionList(TActionList* list) {
  if (list == actionList_) return;
  if (actionList_) {
    auto& actions = actionList_->actions_;
    actions.erase(std::find(actions.begin(), actions.end(), this));
  }
  actionList_ = list;
  if (actionList_) actionList_->actions_.push_back(this);
}

int TContainedAction::Index() const { return actionList_ ? actionList_->IndexOf(this) : -1; }

}  // namespace qm
