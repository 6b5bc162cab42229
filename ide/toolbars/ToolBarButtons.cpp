/*
 * Makes the tool buttons and carries button lists between text and toolbar. Reading looks up each
 * piece by name among the dialog's actions and lets the dialog create the control; writing takes
 * the names back from the buttons' actions. A name that is not found becomes a separator, so the
 * next save writes an empty piece in its place.
 */
#include "ide/toolbars/ToolBarButtons.h"

#include <array>
#include <string_view>
#include <vector>

#include "ide/toolbars/ButtonList.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/ContainedAction.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/ToolBarCustomizeDialog.h"

namespace qm {

namespace {

constexpr std::array<std::string_view, 7> kToolWindowCommands = {
    "View_CodeExplore", "View_Message", "View_BreakPoint", "View_Watch", "View_Project", "View_CGITask", "View_WinBar"};

// An exact, case-sensitive match, the first in list order. Null for an empty name is what turns an
// empty piece into a separator.
TContainedAction* FindCommand(const TActionList* actions, const std::string& name) {
  if (!actions || name.empty()) return nullptr;
  for (int i = 0; i < actions->ActionCount(); ++i)
    if (actions->Action(i)->Name() == name) return actions->Action(i);
  return nullptr;
}

}  // namespace

QWidget* MakeToolButton(TComponent* owner, TContainedAction* action, const TToolButtonMenus& menus) {
  auto* button = new TNeoToolButton(owner);
  if (!action) {
    button->SetStyle(TToolButtonStyle::Separator);
    button->resize(8, button->height());
    return button;
  }
  button->SetAction(action);
  const std::string& name = action->Name();
  TPopupMenu* menu = name == "File_Open"        ? menus.FileHistory
                     : name == "Debug_Target"   ? menus.DebugTarget
                     : name == "Debug_RunParam" ? menus.RunParam
                                                : nullptr;
  // A command whose menu was not supplied stays a plain button.
  if (menu) {
    button->SetStyle(TToolButtonStyle::DropDown);
    button->SetDropdownMenu(menu);
  }
  for (std::string_view command : kToolWindowCommands) {
    if (name != command) continue;
    button->SetStyle(TToolButtonStyle::Check);
    button->SetAllowAllUp(true);
  }
  return button;
}

void ParseButtonList(TToolBarCustomizeDialog& dialog, TCustomNeoToolBar& toolBar, const std::string& text) {
  const bool locked = toolBar.SizeLocked();
  toolBar.SetSizeLocked(true);
  for (const std::string& piece : ButtonListPieces(text))
    if (QWidget* control = dialog.DoCreateControl(FindCommand(dialog.ActionList(), piece))) toolBar.AddButton(control);
  // The earlier state is put back instead of simply unlocking, so a lock set by the caller
  // survives. The size is adjusted once, after all buttons are in.
  toolBar.SetSizeLocked(locked);
  toolBar.AdjustSize();
}

std::string ButtonListText(const TCustomNeoToolBar& toolBar) {
  std::vector<std::string> pieces;
  for (int i = 0; i < toolBar.ButtonCount(); ++i) {
    const auto* button = dynamic_cast<const TNeoToolButton*>(toolBar.Buttons(i));
    // A button of another class, or one without a contained action, also gives an empty piece, so
    // the pieces keep the buttons' positions.
    const auto* action = button ? dynamic_cast<const TContainedAction*>(button->Action()) : nullptr;
    pieces.push_back(action ? action->Name() : std::string());
  }
  return ButtonListTextOf(pieces);
}

void SetToolButtonsCustomizing(bool on) { TNeoToolButton::SetCustomizing(on); }

}  // namespace qm
