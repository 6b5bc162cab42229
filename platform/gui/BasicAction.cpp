// The root of the action classes and the links of their clients.
#include "platform/gui/BasicAction.h"

#include <algorithm>

#include "platform/gui/ActionIdleUpdate.h"
#include "platform/gui/ActionLink.h"

namespace qm {

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) { TActionIdleUpdate::Instance().Register(*this); }

TBasicAction::~TBasicAction() {
  TActionIdleUpdate::Instance().Unregister(*this);
  // A client may drop other links while it hears of it: take them one at a time.
  while (!links_.empty()) {
    TActionLink* link = links_.back();
    links_.pop_back();
    link->action_ = nullptr;
    link->ActionFreed();
  }
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

bool TBasicAction::Showing() const {
  return std::any_of(links_.begin(), links_.end(), [](const TActionLink* link) { return link->ClientShowing(); });
}

void TBasicAction::Change() {
  // By index: a client may unlink itself while it takes the change.
  for (size_t i = 0; i < links_.size(); ++i) links_[i]->ActionChanged();
}

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TBasicAction* action) {
  if (action == action_) return;
  if (action_) {
    auto& links = action_->links_;
    links.erase(std::find(links.begin(), links.end(), this));
  }
  action_ = action;
  if (action_) {
    action_->links_.push_back(this);
    ActionChanged();
  }
}

bool TActionLink::Execute() { return action_ && action_->Execute(); }

bool TActionLink::Update() { return action_ && action_->Update(); }

}  // namespace qm
