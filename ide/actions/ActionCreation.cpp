// Command creation with the running picture counter.
#include "ide/actions/ActionCreation.h"

#include <stdexcept>

#include "ui/BaseToolWindow.h"

namespace qm {
namespace {

// Not owned here. It stays null until SetCurrentActionList is called, and CreateAction refuses to
// work without it.
TActionList* currentList = nullptr;
bool imageCounting = false;
int32_t imageCounter = 0;

}  // namespace

TActionList* CurrentActionList() { return currentList; }
void SetCurrentActionList(TActionList* list) { currentList = list; }

bool ActionImageCounting() { return imageCounting; }

// Switching on restarts the numbering at first; switching off leaves the counter alone. With first
// 5, the next three commands get pictures 5, 6 and 7.
void SetActionImageCounting(bool on, int32_t first) {
  imageCounting = on;
  if (on) imageCounter = first;
}

TCustomAction* CreateAction(const std::string& name, const std::string& caption, const std::string& hint,
                            const std::string& category, TActionClass actionClass) {
  // Checked before anything is made, so a failed call uses up no picture number.
  if (!currentList) throw std::logic_error("no action list to create the command \"" + name + "\" in");
  TCustomAction* action = actionClass(currentList->Owner());
  action->SetName(name);
  action->SetCaption(caption);
  action->SetHint(hint);
  action->SetCategory(category);
  // With counting off the command keeps the picture index it was made with, and the counter stands
  // still.
  if (imageCounting) action->SetImageIndex(imageCounter++);
  // Joined to the list last, when its name, texts and picture are already set.
  action->SetActionList(currentList);
  return action;
}

TQnStdAction* CreateStdAction(const std::string& name, const std::string& caption, const std::string& hint,
                              const std::string& category, TActionProc executeProc, TActionProc updateProc) {
  // The cast holds because the MakeAction given here makes that very class; change both together.
  auto* action = static_cast<TQnStdAction*>(CreateAction(name, caption, hint, category, MakeAction<TQnStdAction>));
  action->ExecuteProc = executeProc;
  action->UpdateProc = updateProc;
  return action;
}

TLtAction* CreateEventAction(const std::string& name, const std::string& caption, const std::string& hint,
                             const std::string& category, TBasicAction::TNotifyEvent onExecute,
                             TBasicAction::TNotifyEvent onUpdate) {
  auto* action = static_cast<TLtAction*>(CreateAction(name, caption, hint, category, MakeAction<TLtAction>));
  action->OnExecute = onExecute;
  action->OnUpdate = onUpdate;
  return action;
}

// Needs a current action list like any other creation, and takes two picture numbers while
// counting is on. The handlers are bound to this window, so the commands must not be run or
// updated once it is gone.
void CreateToolWindowToggles(TBaseToolWindow& window, const std::string& category) {
  using E = TBasicAction::TNotifyEvent;
  CreateEventAction("ToolWindow_ToggleDock", "ドッキング可能(&X)", "ドッキング可能状態を切り替えます", category,
                    E::Of<&TBaseToolWindow::ToggleDockExecute>(&window),
                    E::Of<&TBaseToolWindow::ToggleDockUpdate>(&window));
  CreateEventAction("ToolWindow_ToggleView", "ドッキングビュー(&Z)", "ドッキングビュー状態を切り替えます", category,
                    E::Of<&TBaseToolWindow::ToggleViewExecute>(&window),
                    E::Of<&TBaseToolWindow::ToggleViewUpdate>(&window));
}

}  // namespace qm
