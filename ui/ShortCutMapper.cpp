// Pushes a shortcut map onto actions and callback targets.
#include "ui/ShortCutMapper.h"

#include <algorithm>

namespace qm {

// Hears the destruction of the registered actions on the mapper's behalf.
class TShortCutMapper::TActionWatch : public TComponent {
public:
  explicit TActionWatch(TShortCutMapper& mapper) : mapper_(mapper) {}

protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::Remove) mapper_.ActionDestroyed(component);
  }

private:
  TShortCutMapper& mapper_;
};

TShortCutMapper::TShortCutMapper() : watch_(std::make_unique<TActionWatch>(*this)) {}

// Defined here because unique_ptr needs the complete TActionWatch to delete it, and the header
// only declares that class.
TShortCutMapper::~TShortCutMapper() = default;

void TShortCutMapper::AddAction(TCustomAction* action, int32_t code) {
  if (!action) return;
  targets_.push_back({TTargetKind::Action, action, code});
  // Asks for the Remove notification, without which targets_ would keep a dangling pointer once
  // the action is destroyed.
  watch_->FreeNotification(action);
}

void TShortCutMapper::AddTarget(TObject* target, int32_t code) {
  targets_.push_back({TTargetKind::Callback, target, code});
}

void TShortCutMapper::ActionDestroyed(TComponent* action) {
  std::erase_if(targets_, [action](const TTarget& target) {
    // Only addresses are compared, so the dying action is not called. Every registration of it
    // goes, under whatever code; callback targets stay even at the same address.
    return target.Kind == TTargetKind::Action && target.Object == static_cast<TObject*>(action);
  });
}

void TShortCutMapper::Give(const TTarget& target, TShortCut shortCut) {
  // The cast relies on AddAction being the one place that stores the kind Action.
  if (target.Kind == TTargetKind::Action)
    static_cast<TCustomAction*>(target.Object)->SetShortCut(shortCut);
  else if (OnShortCut)
    OnShortCut(target.Object, target.Code, shortCut);
}

void TShortCutMapper::ClearShortCuts() {
  for (const TTarget& target : targets_) Give(target, 0);
}

void TShortCutMapper::Apply(const TShortCutData& data) {
  if (targets_.empty()) return;
  data.Enumerate([this](int32_t code, TShortCut shortCut) {
    // The loop does not stop at a match, since several targets may share a code.
    for (const TTarget& target : targets_)
      if (target.Code == code) Give(target, shortCut);
    return true;
  });
}

}  // namespace qm
