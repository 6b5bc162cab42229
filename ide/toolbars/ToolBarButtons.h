// The main window's tool buttons: made for a command (or as a separator) with the look each
// command asks for, and the button lists read into a toolbar and written from one.
#pragma once

#include <string>

class QWidget;

namespace qm {

class TActionList;
class TComponent;
class TContainedAction;
class TCustomNeoToolBar;
class TPopupMenu;
class TToolBarCustomizeDialog;

// The pop-up menus the drop-down buttons open.
struct TToolButtonMenus {
  TPopupMenu* FileHistory = nullptr;
  TPopupMenu* DebugTarget = nullptr;
  TPopupMenu* RunParam = nullptr;
};

// A tool button owned by owner: for a command, showing it ("File_Open", "Debug_Target" and
// "Debug_RunParam" drop down their history menus, the seven tool-window commands are check
// buttons that may all be up); without one, a separator 8 pixels wide.
QWidget* MakeToolButton(TComponent* owner, TContainedAction* action, const TToolButtonMenus& menus);

// Adds the buttons of a stored list to the toolbar, each made through the dialog; a piece that
// names no command of the dialog's list becomes a separator. The toolbar takes every size
// meanwhile.
void ParseButtonList(TToolBarCustomizeDialog& dialog, TCustomNeoToolBar& toolBar, const std::string& text);

// The toolbar's button list: command names, separators as empty pieces.
std::string ButtonListText(const TCustomNeoToolBar& toolBar);

// Every tool button runs nothing and drags to another place or off its toolbar while on.
void SetToolButtonsCustomizing(bool on);

}  // namespace qm
