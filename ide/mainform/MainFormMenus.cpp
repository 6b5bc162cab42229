// The menus that the main window fills at run time: the files and projects to open again, the
// debug targets and run parameters used before, the toolbars, and an editor page's character
// codes. Each history menu is rebuilt as it opens once its history has changed.
#include "ide/mainform/MainForm.h"

#include <QMenu>
#include <QTimer>

#include <string>

#include "foundation/DocFileHistory.h"
#include "foundation/HistoryManager.h"
#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/QnMenuItem.h"
#include "ide/windows/FileKinds.h"
#include "ide/windows/HistoryMenus.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/PopupMenu.h"
#include "resources/MainFormMessageTexts.h"
#include "resources/UtilityTexts.h"

namespace qm {
namespace {

// The item list a history manager's client shows: a pop-up menu's or a menu item's submenu.
TMenuItem* ItemsOf(TComponent* client) {
  if (auto* menu = dynamic_cast<TMenu*>(client)) return &menu->Items();
  return dynamic_cast<TMenuItem*>(client);
}

// The manager's entries are plain items appended to the client.
void CreateHistoryItem(TObject* /*sender*/, TComponent* client, TComponent*& object) {
  TMenuItem* items = ItemsOf(client);
  if (!items) return;
  auto* item = new TMenuItem();
  items->Add(item);
  object = item;
}

// The next entry of the client being rebuilt, with nothing left of what it showed before.
TMenuItem* NextItem(THistoryManager& manager, const std::string& caption, int32_t tag = 0,
                    int32_t imageIndex = -1, TMenuItem::TNotifyEvent onClick = {}) {
  auto* item = static_cast<TMenuItem*>(manager.NextHistory());
  if (!item) return nullptr;
  item->SetCaption(caption);
  item->SetTag(tag);
  item->SetImageIndex(imageIndex);
  item->SetChecked(false);
  item->SetEnabled(true);
  item->SetHint("");
  item->OnClick = onClick;
  return item;
}

void NextSeparator(THistoryManager& manager) { NextItem(manager, "-"); }

// The line of a history that an item's Tag names; null when the history has changed since.
const std::string* LineOf(const TLineHistory* history, TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!history || !item || item->Tag() < 0) return nullptr;
  const auto& lines = history->Lines();
  const auto index = static_cast<size_t>(item->Tag());
  return index < lines.size() ? &lines[index] : nullptr;
}

}  // namespace

TCustomHistoryManager* TMainForm::OpenFileHistoryManager() { return openFileHistoryManager_; }
TCustomHistoryManager* TMainForm::ToolBarManager() { return toolBarManager_; }
int TMainForm::ToolBarCount() { return links_.ToolBars ? links_.ToolBars->Count() : 0; }
bool TMainForm::ToolBarVisible(int index) {
  return links_.ToolBars && index >= 0 && index < links_.ToolBars->Count() && links_.ToolBars->Visible(index);
}

void TMainForm::BindHistoryMenus() {
  struct TMenuManager {
    THistoryManager* manager;
    TPopupMenu* menu;
    void (TMainForm::*update)(TObject*, TComponent*);
  };
  const TMenuManager bindings[] = {
      {openFileHistoryManager_, fileHistoryPopupMenu_, &TMainForm::UpdateOpenFileMenu},
      {toolBarManager_, toolBarPopupMenu_, &TMainForm::UpdateToolBarMenu},
      {debugTargetManager_, dbgTargetPopupMenu_, &TMainForm::UpdateDebugTargetMenu},
      {runParamManager_, runParamPopupMenu_, &TMainForm::UpdateRunParamMenu},
  };
  for (const TMenuManager& binding : bindings) {
    THistoryManager& manager = *binding.manager;
    TPopupMenu& menu = *binding.menu;
    manager.AddClient(&menu);
    manager.OnCreateHistory = CreateHistoryItem;
    manager.OnUpdate = [this, update = binding.update](TObject* sender, TComponent* client) {
      (this->*update)(sender, client);
    };
    QObject::connect(menu.Menu(), &QMenu::aboutToShow, this, [this, &manager, &menu] { UpdateHistoryPopup(manager, menu); });
  }

  historyListenings_.clear();
  const auto listen = [this](TStoreListening::TStoreOf storeOf, TNotifyEvent event) {
    historyListenings_.push_back(std::make_unique<TStoreListening>(std::move(storeOf), event));
  };
  listen([] { return OpenFileHistory.get(); }, TNotifyEvent::Of<&TMainForm::OpenFileHistoryChanged>(this));
  listen([] { return OpenProjectHistory.get(); }, TNotifyEvent::Of<&TMainForm::OpenFileHistoryChanged>(this));
  listen([] { return DebugTargetHistory.get(); }, TNotifyEvent::Of<&TMainForm::DebugTargetHistoryChanged>(this));
  listen([] { return RunParamHistory.get(); }, TNotifyEvent::Of<&TMainForm::RunParamHistoryChanged>(this));
  for (THistoryManager* manager : {openFileHistoryManager_, debugTargetManager_, runParamManager_})
    manager->InvalidateAll();
  RefillOpenFileMenusLater();
  RefillToolBarMenusLater();
}

void TMainForm::OpenFileHistoryChanged(TObject* /*sender*/) {
  openFileHistoryManager_->InvalidateAll();
  RefillOpenFileMenusLater();
}

// The main menu's reopen item can open its entries only once it has them: an item without entries
// has no submenu to open. Filled after the current event, as an entry chosen there may be what
// changed the history.
void TMainForm::RefillOpenFileMenusLater() {
  QTimer::singleShot(0, this, [this] { openFileHistoryManager_->UpdateAll(); });
}
// Like the reopen item, the main menu's toolbar item has a submenu to open only once it has its
// entries. Filled once after a burst of changes: loading the layout changes the toolbars many times.
void TMainForm::RefillToolBarMenusLater() {
  if (toolBarMenusRefillPending_) return;
  toolBarMenusRefillPending_ = true;
  QTimer::singleShot(0, this, [this] {
    toolBarMenusRefillPending_ = false;
    toolBarManager_->UpdateAll();
  });
}

void TMainForm::DebugTargetHistoryChanged(TObject* /*sender*/) { debugTargetManager_->InvalidateAll(); }
void TMainForm::RunParamHistoryChanged(TObject* /*sender*/) { runParamManager_->InvalidateAll(); }

void TMainForm::UpdateHistoryPopup(THistoryManager& manager, TPopupMenu& menu) {
  manager.UpdateClient(&menu);
  if (&manager != toolBarManager_) return;
  // Toolbars are shown and hidden without the menu being rebuilt.
  TMenuItem& items = menu.Items();
  const int count = ToolBarCount();
  for (int i = 0; i < count && i < items.Count(); ++i) items.Item(i)->SetChecked(ToolBarVisible(i));
}

void TMainForm::UpdateOpenFileMenu(TObject* /*sender*/, TComponent* /*client*/) {
  THistoryManager& manager = *openFileHistoryManager_;
  const int32_t projects = OpenProjectHistory ? static_cast<int32_t>(OpenProjectHistory->Lines().size()) : 0;
  const int32_t files = OpenFileHistory ? OpenFileHistory->Count() : 0;
  if (projects == 0 && files == 0) {
    NextItem(manager, kTextNoEntries);
    return;
  }
  const auto openProject = TMenuItem::TNotifyEvent::Of<&TMainForm::OpenProjectItemClick>(this);
  const auto openFile = TMenuItem::TNotifyEvent::Of<&TMainForm::OpenFileItemClick>(this);
  for (int32_t i = 0; i < projects; ++i) {
    const std::string& name = OpenProjectHistory->Lines()[static_cast<size_t>(i)];
    NextItem(manager, HistoryItemCaption(i, name), i, FileKindImageIndex(name), openProject);
  }
  NextSeparator(manager);
  for (int32_t i = 0; i < files; ++i) {
    const std::string& name = OpenFileHistory->Items(i).FileName;
    NextItem(manager, HistoryItemCaption(projects + i, name), i, FileKindImageIndex(name), openFile);
  }
}

void TMainForm::UpdateDebugTargetMenu(TObject* /*sender*/, TComponent* /*client*/) {
  THistoryManager& manager = *debugTargetManager_;
  if (!DebugTargetHistory || DebugTargetHistory->Lines().empty()) {
    NextItem(manager, kTextNoEntries);
    return;
  }
  const auto onClick = TMenuItem::TNotifyEvent::Of<&TMainForm::DebugTargetItemClick>(this);
  const auto& lines = DebugTargetHistory->Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto number = static_cast<int32_t>(i);
    NextItem(manager, HistoryItemCaption(number, lines[i]), number, FileKindImageIndex(lines[i]), onClick);
  }
}

void TMainForm::UpdateRunParamMenu(TObject* /*sender*/, TComponent* /*client*/) {
  THistoryManager& manager = *runParamManager_;
  if (!RunParamHistory || RunParamHistory->Lines().empty()) {
    NextItem(manager, kTextNoEntries);
    return;
  }
  const auto onClick = TMenuItem::TNotifyEvent::Of<&TMainForm::RunParamItemClick>(this);
  const auto& lines = RunParamHistory->Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto number = static_cast<int32_t>(i);
    NextItem(manager, HistoryItemCaption(number, lines[i]), number, -1, onClick);
  }
}

void TMainForm::UpdateToolBarMenu(TObject* /*sender*/, TComponent* /*client*/) {
  THistoryManager& manager = *toolBarManager_;
  const int32_t count = ToolBarCount();
  const auto onClick = TMenuItem::TNotifyEvent::Of<&TMainForm::ToolBarItemClick>(this);
  for (int32_t i = 0; i < count; ++i)
    if (TMenuItem* item = NextItem(manager, links_.ToolBars->Caption(i), i, -1, onClick))
      item->SetChecked(links_.ToolBars->Visible(i));
  if (count > 0) NextSeparator(manager);
  if (TMenuItem* item = NextItem(manager, kTextCustomizeToolBars, 0, -1,
                                 TMenuItem::TNotifyEvent::Of<&TMainForm::CustomizeItemClick>(this)))
    item->SetEnabled(links_.ToolBars != nullptr);
}

void TMainForm::OpenProjectItemClick(TObject* sender) {
  const std::string* name = LineOf(OpenProjectHistory.get(), sender);
  if (name && links_.Project) links_.Project->OpenProject(std::string(*name));
}

void TMainForm::OpenFileItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !OpenFileHistory || item->Tag() < 0 || item->Tag() >= OpenFileHistory->Count()) return;
  // Copied: opening the file moves it to the top of the history.
  const TFileHistoryItem entry = OpenFileHistory->Items(item->Tag());
  if (IsHtmlFileName(entry.FileName)) {
    if (links_.CgiRun) links_.CgiRun->OpenHtmlFile(entry.FileName);
    return;
  }
  if (links_.EditorWindows) links_.EditorWindows->OpenFile(entry.FileName, entry.CharCode);
}

void TMainForm::DebugTargetItemClick(TObject* sender) {
  const std::string* line = LineOf(DebugTargetHistory.get(), sender);
  if (!line) return;
  const std::string target = *line;
  if (DebugOption) DebugOption->SetTarget(target);
  DebugTargetHistory->Add(target);
  if (links_.Project) links_.Project->RefreshFileImages();
}

void TMainForm::RunParamItemClick(TObject* sender) {
  const std::string* line = LineOf(RunParamHistory.get(), sender);
  if (!line) return;
  const std::string param = *line;
  if (DebugOption) DebugOption->SetParam(param);
  RunParamHistory->Add(param);
}

void TMainForm::ToolBarItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !links_.ToolBars || item->Tag() < 0 || item->Tag() >= links_.ToolBars->Count()) return;
  links_.ToolBars->SetVisible(item->Tag(), !links_.ToolBars->Visible(item->Tag()));
}

void TMainForm::CustomizeItemClick(TObject* /*sender*/) {
  if (links_.ToolBars) links_.ToolBars->Customize();
}

void TMainForm::AddCharCodeMenu(TMenuItem& item) {
  const auto onClick = TMenuItem::TNotifyEvent::Of<&TMainForm::CharCodeItemClick>(this);
  for (size_t i = 0; i < kTextCharCodeMenuItems.size(); ++i) {
    // The IDE's own item, so that the command can tell which one was clicked.
    auto* code = new TQnMenuItem();
    code->SetCaption(kTextCharCodeMenuItems[i]);
    code->SetTag(static_cast<int32_t>(i) + 1);
    code->OnClick = onClick;
    item.Add(code);
  }
}

void TMainForm::CharCodeItemClick(TObject* /*sender*/) {
  // The editor page's command reads the clicked item's Tag.
  if (TContainedAction* action = FindAction(*editorActionList_, "Editor_CharCode")) action->Execute();
}

}  // namespace qm
