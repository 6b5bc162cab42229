// The main window's command lists as the main window fills them (the command table, its codes,
// the menus' own commands), registered as the main window while the stand-in lives.
#pragma once

#include <memory>

#include "ide/actions/ActionCreation.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/MenuDefinitions.h"
#include "platform/gui/ActionList.h"

namespace qm::test {

class TStandInCommandForm : public TMainFormCommands {
public:
  TStandInCommandForm() {
    CreateMainActions(*mainList);
    CreateEditorActions(*editorList);
    AssignCommandCodes(*mainList);
    CreateMenuActions();
    SetMainFormCommands(this);
  }
  ~TStandInCommandForm() override {
    SetMainFormCommands(nullptr);
    FreeMenuActions();
    SetCurrentActionList(nullptr);
  }

  TActionList* MainActionList() override { return mainList; }
  TCustomHistoryManager* OpenFileHistoryManager() override { return nullptr; }
  TCustomHistoryManager* ToolBarManager() override { return nullptr; }
  int ToolBarCount() override { return 0; }
  bool ToolBarVisible(int) override { return false; }
  void AddCharCodeMenu(TMenuItem&) override {}

  std::unique_ptr<TComponent> form = std::make_unique<TComponent>();
  TActionList* mainList = new TActionList(form.get());
  TActionList* editorList = new TActionList(form.get());
};

}  // namespace qm::test
