// The action that menus and buttons show: caption, hint ("short|long"), picture, shortcut and
// the enabled, checked and visible states its clients follow, with the update and execute chain
// through which its list, the application and at last a target found at run time take the work.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/ContainedAction.h"
#include "platform/gui/KeyCodes.h"

namespace qm {

class TCustomAction : public TContainedAction {
public:
  explicit TCustomAction(TComponent* owner = nullptr) : TContainedAction(owner) {}

  // Setting a property to the value it has tells no client.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // "short|long": the short part is the tool tip, the long part the status text.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  // -1 for none.
  int32_t ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int32_t index);
  // Shown beside the caption; the keys themselves reach commands through the IDE's own key
  // hook, never through Qt's shortcuts.
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // When nothing along the chain handles an enabled action, it stays enabled only with an
  // OnExecute handler.
  bool DisableIfNoHandler() const { return disableIfNoHandler_; }
  void SetDisableIfNoHandler(bool value) { disableIfNoHandler_ = value; }

  // The list's hook, the application's hook, OnUpdate, then a target; true when one of them
  // handled it.
  bool Update() override;
  // The update runs first; a disabled action then runs nothing and gives false. Otherwise the
  // same chain with the execute hooks and OnExecute; true when one of them ran it.
  bool Execute() override;

protected:
  // The last step before the no-handler rule: a descendant that finds a target at run time
  // lets it update or run the action. True when it did.
  virtual bool UpdateThroughTarget() { return false; }
  virtual bool ExecuteThroughTarget() { return false; }

private:
  void ApplyNoHandlerRule();

  std::string caption_;
  std::string hint_;
  int32_t imageIndex_ = -1;
  TShortCut shortCut_ = 0;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool disableIfNoHandler_ = true;
};

// The action of action lists; everything it has is its base's.
class TAction : public TCustomAction {
public:
  using TCustomAction::TCustomAction;
};

}  // namespace qm
