// The routines that make the IDE's commands: each goes into the current action list, owned by
// that list's owner, and takes the next picture while image counting is on.
#pragma once

#include <cstdint>
#include <string>

#include "ide/actions/QnStdAction.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"

namespace qm {

class TBaseToolWindow;

// Makes an action of some class for an owner.
using TActionClass = TCustomAction* (*)(TComponent* owner);

template <class Action>
TCustomAction* MakeAction(TComponent* owner) {
  return new Action(owner);
}

// The list into which CreateAction puts new actions; not owned.
TActionList* CurrentActionList();
void SetCurrentActionList(TActionList* list);

// While on, each new action takes the counter as its picture and the counter goes up.
bool ActionImageCounting();
// Switching on starts the count at first.
void SetActionImageCounting(bool on, int32_t first = 0);

// Raises std::logic_error without a current list.
TCustomAction* CreateAction(const std::string& name, const std::string& caption, const std::string& hint,
                            const std::string& category, TActionClass actionClass);
TQnStdAction* CreateStdAction(const std::string& name, const std::string& caption, const std::string& hint,
                              const std::string& category, TActionProc executeProc, TActionProc updateProc);
// The tool windows' own commands, run by methods of the window.
TLtAction* CreateEventAction(const std::string& name, const std::string& caption, const std::string& hint,
                             const std::string& category, TBasicAction::TNotifyEvent onExecute,
                             TBasicAction::TNotifyEvent onUpdate);
// Every tool window's "ToolWindow_ToggleDock" and "ToolWindow_ToggleView", run by the window.
void CreateToolWindowToggles(TBaseToolWindow& window, const std::string& category);

}  // namespace qm
