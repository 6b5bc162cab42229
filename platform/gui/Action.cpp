// The action that menus and buttons show, and its update and execute chain.
#include "platform/gui/Action.h"

#include "platform/gui/ActionList.h"
#include "platform/gui/Application.h"

namespace qm {

namespace {

// Gives true only when the value differed, so a client that writes the same value back while it
// takes a change starts no further round.
template <class T>
bool Assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void TCustomAction::SetCaption(const std::string& caption) {
  if (Assign(caption_, caption)) Change();
}

void TCustomAction::SetChecked(bool checked) {
  if (Assign(checked_, checked)) Change();
}

void TCustomAction::SetEnabled(bool enabled) {
  if (Assign(enabled_, enabled)) Change();
}

void TCustomAction::SetHint(const std::string& hint) {
  if (Assign(hint_, hint)) Change();
}

void TCustomAction::SetImageIndex(int32_t index) {
  if (Assign(imageIndex_, index)) Change();
}

void TCustomAction::SetShortCut(TShortCut shortCut) {
  if (Assign(shortCut_, shortCut)) Change();
}

void TCustomAction::SetVisible(bool visible) {
  if (Assign(visible_, visible)) Change();
}

bool TCustomAction::Update() {
  // The || chain stops at the first handler: once the list's hook sets handled, OnUpdate does not
  // run.
  const bool handled = (ActionList() && ActionList()->UpdateAction(*this)) || Application().UpdateAction(*this) ||
                       TContainedAction::Update() || UpdateThroughTarget();
  if (!handled) ApplyNoHandlerRule();
  return handled;
}

bool TCustomAction::Execute() {
  // Update handlers may set enabled_, so the check below sees the present state and not that of
  // the last idle pass.
  Update();
  if (!enabled_) return false;
  const bool handled = (ActionList() && ActionList()->ExecuteAction(*this)) ||
                       Application().ExecuteAction(*this) || TContainedAction::Execute() || ExecuteThroughTarget();
  if (!handled) ApplyNoHandlerRule();
  return handled;
}

void TCustomAction::ApplyNoHandlerRule() {
  // This can only switch an action off: the guard leaves a disabled one alone, and with OnExecute
  // assigned the value stays true.
  if (enabled_ && disableIfNoHandler_) SetEnabled(static_cast<bool>(OnExecute));
}

}  // namespace qm
