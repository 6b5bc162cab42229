// The menus' own commands, parents of submenus that are filled each time they open:
// "OpenFileList" (the files to open again) and "ToolBarList" (the main window's toolbars).
#pragma once

namespace qm {

class TActionList;
class TObject;

inline constexpr char kOpenFileListName[] = "OpenFileList";
inline constexpr char kToolBarListName[] = "ToolBarList";

// Made by CreateMenuActions, freed by FreeMenuActions; null outside. It has no owner.
TActionList* MenuActionList();
void CreateMenuActions();
void FreeMenuActions();

// The update procedures of the two commands: when the clicked item shows the command, its
// submenu is rebuilt (the toolbar list then checks the entries of the visible toolbars).
void UpdateOpenFileListMenu(TObject* sender);
void UpdateToolBarListMenu(TObject* sender);

}  // namespace qm
