// What the command table and the menu files need of the main window: its command list, the two
// managers that fill the reopen and toolbar submenus, its toolbars' visibility and the
// character-code submenu. The main window registers itself here while it exists.
#pragma once

namespace qm {

class TActionList;
class TCustomHistoryManager;
class TMenuItem;

class TMainFormCommands {
public:
  virtual ~TMainFormCommands() = default;

  // The main commands' list.
  virtual TActionList* MainActionList() = 0;
  // Fills the submenu of every "OpenFileList" item with the files to open again.
  virtual TCustomHistoryManager* OpenFileHistoryManager() = 0;
  // Fills the submenu of every "ToolBarList" item with one item per toolbar, in list order.
  virtual TCustomHistoryManager* ToolBarManager() = 0;
  virtual int ToolBarCount() = 0;
  virtual bool ToolBarVisible(int index) = 0;
  // Gives the "Editor_CharCode" item its submenu of character codes.
  virtual void AddCharCodeMenu(TMenuItem& item) = 0;
};

// Null while there is no main window.
TMainFormCommands* MainFormCommands();
void SetMainFormCommands(TMainFormCommands* form);

}  // namespace qm
