// A list of actions with two hooks that see every update and execution of its actions before
// the actions themselves do.
#pragma once

#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"

namespace qm {

class TBasicAction;
class TContainedAction;

class TActionList : public TComponent {
public:
  // Setting handled to true ends the chain.
  using TActionEvent = TMethod<void(TBasicAction* action, bool& handled)>;

  explicit TActionList(TComponent* owner = nullptr) : TComponent(owner) {}
  // Frees the actions still in it.
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(actions_.size()); }
  TContainedAction* Action(int index) const { return actions_[static_cast<size_t>(index)]; }
  int IndexOf(const TContainedAction* action) const;

  TActionEvent OnUpdate;
  TActionEvent OnExecute;

  // Whether the hook handled the action.
  bool UpdateAction(TBasicAction& action);
  bool ExecuteAction(TBasicAction& action);

private:
  friend class TContainedAction;
  std::vector<TContainedAction*> actions_;
};

}  // namespace qm
