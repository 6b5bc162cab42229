// The menus' own command list.
#include "ide/actions/MenuDefinitions.h"

#include <memory>

#include "ide/actions/ActionCreation.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/QnMenuItem.h"
#include "foundation/HistoryManager.h"
#include "resources/CommandTexts.h"

namespace qm {
namespace {

// Holds the two commands whose submenus are filled when they open. A click on a TQnMenuItem makes
// it the clicked item; the update procedure then checks that this item shows the sender and has
// the main window's manager rebuild its submenu. Without a clicked item or a main window nothing
// is changed.
std::unique_ptr<TActionList> menuActions;

// The clicked item when it shows sender, else null.
TMenuItem* ClickedItemOf(TObject* sender) {
  TMenuItem* item = ClickedMenuItem();
  if (!item || !sender || static_cast<TObject*>(item->Action()) != sender) return nullptr;
  return item;
}

}  // namespace

TActionList* MenuActionList() { return menuActions.get(); }

void CreateMenuActions() {
  // A second call keeps the existing list, since menu items may already show its actions.
  if (menuActions) return;
  menuActions = std::make_unique<TActionList>();
  TActionList* previous = CurrentActionList();
  SetActionImageCounting(false);
  SetCurrentActionList(menuActions.get());
  CreateStdAction(kOpenFileListName, kOpenFileListCaption, "", "", nullptr, UpdateOpenFileListMenu);
  CreateStdAction(kToolBarListName, kToolBarListCaption, "", "", nullptr, UpdateToolBarListMenu);
  // The current list is shared by all action-making code, so the earlier one is put back.
  SetCurrentActionList(previous);
}

void FreeMenuActions() {
  // Done before the list is freed, so that CreateAction is not left with a dangling pointer.
  if (CurrentActionList() == menuActions.get()) SetCurrentActionList(nullptr);
  menuActions.reset();
}

void UpdateOpenFileListMenu(TObject* sender) {
  TMenuItem* item = ClickedItemOf(sender);
  TMainFormCommands* form = MainFormCommands();
  if (!item || !form) return;
  if (TCustomHistoryManager* manager = form->OpenFileHistoryManager()) manager->UpdateClient(item);
}

void UpdateToolBarListMenu(TObject* sender) {
  TMenuItem* item = ClickedItemOf(sender);
  TMainFormCommands* form = MainFormCommands();
  if (!item || !form) return;
  if (TCustomHistoryManager* manager = form->ToolBarManager()) manager->UpdateClient(item);
  // The manager may have made fewer entries than there are toolbars.
  const int count = form->ToolBarCount();
  // Entry i stands for toolbar i. With 5 toolbars and 3 entries only 0 to 2 are set.
  for (int i = 0; i < count && i < item->Count(); ++i) item->Item(i)->SetChecked(form->ToolBarVisible(i));
}

}  // namespace qm
