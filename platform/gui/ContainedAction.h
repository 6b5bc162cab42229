// An action that sits in an action list, under a category.
#pragma once

#include <string>
#include <utility>

#include "platform/gui/BasicAction.h"

namespace qm {

class TActionList;

class TContainedAction : public TBasicAction {
public:
  explicit TContainedAction(TComponent* owner = nullptr) : TBasicAction(owner) {}
  // Leaves its list.
  ~TContainedAction() override;

  TActionList* ActionList() const { return actionList_; }
  // Puts the action at the end of another list, taking it out of the one it was in; null only
  // takes it out.
  void SetActionList(TActionList* list);
  // The position in its list; -1 without one.
  int Index() const;

  const std::string& Category() const { return category_; }
  void SetCategory(std::string category) { category_ = std::move(category); }

private:
  TActionList* actionList_ = nullptr;
  std::string category_;
};

}  // namespace qm
