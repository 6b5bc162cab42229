/*
 * Shows a project as a two-column tree and runs its lifecycle, from creating or opening it to
 * saving and closing. The manager holds the entries and reports additions, removals and page
 * openings or closings through callbacks, and the window answers by updating tree nodes and the
 * entries' stored states. An open project is simply a non-null root node, and changes count as
 * modifications just while that node exists. Closing runs in a fixed order: the save question, the
 * writing, the closing of the MDI children, then the clearing of entries, tree and shared run
 * settings. A refusal at any step before the clearing leaves the project open.
 */
#include "ide/project/ProjectWindow.h"

#include <array>
#include <filesystem>
#include <span>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "foundation/StoreIO.h"
#include "foundation/TolerantStoreLoad.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/ToolListLook.h"
#include "ide/actions/ActionCreation.h"
#include "ide/actions/MenuFile.h"
#include "ide/cgi/ActionToolButton.h"
#include "ide/documents/BackupFile.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/project/ProjectDrops.h"
#include "ide/project/ProjectFiles.h"
#include "ide/project/ProjectManager.h"
#include "ide/project/ProjectShell.h"
#include "ide/windows/AppMessageBox.h"
#include "ide/windows/FileKinds.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/PopupMenu.h"
#include "platform/rtl/Exception.h"
#include "resources/ProjectTexts.h"
#include "ui/LtAction.h"
#include "ui/NfTreeView.h"

namespace qm {

namespace {

constexpr char kCategory[] = "Project";

// Looks an action up by its exact name. A null list, an unknown name or an entry that is no
// TCustomAction gives null, so callers can pass the main window's list unchecked.
TCustomAction* FindAction(const TActionList* list, const char* name) {
  if (!list) return nullptr;
  for (int i = 0; i < list->ActionCount(); ++i) {
    auto* action = dynamic_cast<TCustomAction*>(list->Action(i));
    if (action && action->Name() == name) return action;
  }
  return nullptr;
}

void SetEnabled(TObject* sender, bool enabled) {
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) action->SetEnabled(enabled);
}

// The void pointer must have been stored from a TProjectEntry*, as EntryAdded does under
// Qt::UserRole. The root carries no such data and gives null.
TProjectEntry* EntryOf(QTreeWidgetItem* item) {
  if (!item) return nullptr;
  return static_cast<TProjectEntry*>(item->data(0, Qt::UserRole).value<void*>());
}

// The project's own settings, each of which marks the project changed.
std::vector<TCustomNotifyStore*> ListenedSettings() {
  std::vector<TCustomNotifyStore*> stores;
  // Null globals are left out, so the list holds just the stores that exist at the time of the
  // call; it is built anew for adding and for removing the listener.
  for (TCustomNotifyStore* store : std::initializer_list<TCustomNotifyStore*>{
           DebugOption.get(), RunOption.get(), CGIParams.get(), EnvVariables.get(), CookieList.get(),
           RunOptionText.get()})
    if (store) stores.push_back(store);
  return stores;
}

// The window whose project run-setting edits mark; the first one made while none lives.
TProjectWindow* livingWindow = nullptr;

}  // namespace

// Entry point for code that has no window at hand. MarkModified still ignores the call while no
// project is open.
void MarkOpenProjectModified() {
  if (livingWindow) livingWindow->MarkModified();
}

// Builds the widgets first, then the commands, and then the toolbar and pop-up menu that look
// those commands up by name. The manager is created before anything binds to it, and a shell
// without a module manager ends construction with an exception.
TProjectWindow::TProjectWindow(TComponent* owner, TProjectShell& shell)
    : TBaseToolWindow(owner),
      shell_(shell),
      tree_(new TNfTreeView(this)),
      toolBar_(new QToolBar(this)),
      actions_(new TActionList(this)),
      popupMenu_(new TPopupMenu(this)) {
  TModuleManager* modules = shell_.Modules();
  if (!modules) throw Exception("The project window needs the module manager");
  manager_ = std::make_unique<TProjectManager>(*modules, shell_.FileType());
  tree_->setObjectName("TreeView1");
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({QString::fromUtf8(kTextFileNameHeader), QString::fromUtf8(kTextPathHeader)});
  tree_->header()->setMinimumSectionSize(50);
  // 80 pixels for the name itself, beside the tree's indents and the file picture.
  tree_->header()->resizeSection(0, 80 + 2 * tree_->indentation() + tree_->iconSize().width() + 16);
  tree_->header()->resizeSection(1, 50);
  tree_->header()->setStretchLastSection(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_->setTextElideMode(Qt::ElideRight);
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(16, 16));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(tree_);
  // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
  // the tree, whose header would shift the menu.
  QObject::connect(tree_, &QWidget::customContextMenuRequested, tree_, [this](const QPoint& at) {
    const QPoint global = tree_->viewport()->mapToGlobal(at);
    popupMenu_->Popup(global.x(), global.y());
  });
  // Activating an item runs the same handler as the open command. The null sender does no harm, as
  // the handler ignores it; on the root it does nothing because SelectedEntry gives null.
  QObject::connect(tree_, &QTreeWidget::itemActivated, tree_, [this](QTreeWidgetItem*, int) { JmpSourceExecute(nullptr); });

  CreateCommands();
  CreateToolBar();
  // The main list may be null. It stands last so that the span passed below can be cut to length 1
  // and the menu loader gets no null list.
  const std::array<TActionList*, 2> lists{actions_, shell_.MainActionList()};
  LoadMenuFileEx(popupMenu_->Items(), "Project.mcf",
                 std::span<TActionList* const>(lists.data(), lists[1] ? 2 : 1));
  manager_->DefaultCharCode = TCharCode::ccUnknown;
  BindManager();
  ListenToSettings(true);
  // Drops are taken just while the window is enabled; the whole list goes to DropFiles, which
  // sorts project files from the others.
  AcceptFileDrops(
      *tree_->viewport(), [this] { return isEnabled(); },
      [this](std::vector<std::string> files) { DropFiles(std::move(files)); });
  // A second window made while the first lives does not replace it, and is not promoted when the
  // first one goes.
  if (!livingWindow) livingWindow = this;
}

// Detaches everything that could call back into the window before its members go. The manager is a
// member and is destroyed ahead of the base class, so its callbacks are cleared here, and the
// entries drop their node pointers because the tree owns the nodes.
TProjectWindow::~TProjectWindow() {
  if (livingWindow == this) livingWindow = nullptr;
  ListenToSettings(false);
  manager_->OnAddEntry = nullptr;
  manager_->OnRemoveEntry = nullptr;
  manager_->OnModuleClosed = nullptr;
  manager_->OnModuleOpened = nullptr;
  for (int32_t i = 0; i < manager_->Count(); ++i) manager_->Entries(i).Node = nullptr;
  root_ = nullptr;
}

// The creation calls take no list, so the window's own list is made the current one while they run
// and the previous one is put back at the end. An early return between the two would leave later
// actions of other code in this list.
void TProjectWindow::CreateCommands() {
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  CreateEventAction("Project_JmpSource", "開く(&O)", "選択されたファイルをエディタで開きます", kCategory,
                    E::Of<&TProjectWindow::JmpSourceExecute>(this), E::Of<&TProjectWindow::EntrySelectedUpdate>(this));
  CreateEventAction("Project_SetDebugTarget", "デバッグターゲットに設定する(&N)",
                    "選択されたファイルをデバッグターゲットに設定します", kCategory,
                    E::Of<&TProjectWindow::SetDebugTargetExecute>(this),
                    E::Of<&TProjectWindow::EntrySelectedUpdate>(this));
  CreateEventAction("Project_SaveSource", "上書き保存(&S)", "選択されたファイルを上書き保存します", kCategory,
                    E::Of<&TProjectWindow::SaveSourceExecute>(this), E::Of<&TProjectWindow::SaveSourceUpdate>(this));
  CreateEventAction("Project_SaveAsSource", "名前を付けて保存(&E)...", "選択されたファイルに名前をつけて保存します",
                    kCategory, E::Of<&TProjectWindow::SaveAsSourceExecute>(this),
                    E::Of<&TProjectWindow::EntrySelectedUpdate>(this));
  CreateEventAction("Project_WriteProtect", "書き込み禁止(&W)", "選択されたファイルの書き込み禁止状態を切り替えます",
                    kCategory, E::Of<&TProjectWindow::WriteProtectExecute>(this),
                    E::Of<&TProjectWindow::WriteProtectUpdate>(this));
  CreateEventAction("Project_ToggleToolbar", "ツールバー(&T)", "ツールバーの表示を切り替えます", kCategory,
                    E::Of<&TProjectWindow::ToggleToolbarExecute>(this),
                    E::Of<&TProjectWindow::ToggleToolbarUpdate>(this));
  CreateToolWindowToggles(*this, kCategory);
  SetCurrentActionList(previous);
}

// Three buttons stand for commands of the main window and one for a command of this window, so
// CreateCommands has to run first. A command that is not found, or a null main list, just leaves
// its button out.
void TProjectWindow::CreateToolBar() {
  struct TButton {
    TActionList* list;
    const char* action;
    QStyle::StandardPixmap icon;
  };
  const TButton buttons[] = {{shell_.MainActionList(), "Project_AddFile", QStyle::SP_FileDialogNewFolder},
                             {shell_.MainActionList(), "Project_DeleteFile", QStyle::SP_DialogDiscardButton},
                             {shell_.MainActionList(), "Project_Check", QStyle::SP_DialogApplyButton},
                             {actions_, "Project_JmpSource", QStyle::SP_DialogOpenButton}};
  for (const TButton& button : buttons) {
    TCustomAction* action = FindAction(button.list, button.action);
    if (action) toolBar_->addWidget(new TActionToolButton(*action, button.icon, toolBar_));
  }
}

// Connects the manager's entry events to the tree. The notify event added here is taken off again
// in ListenToSettings(false), not in a counterpart of this method.
void TProjectWindow::BindManager() {
  manager_->OnAddEntry = [this](TProjectEntry& entry) { EntryAdded(entry); };
  manager_->OnRemoveEntry = [this](TProjectEntry& entry) { EntryRemoved(entry); };
  manager_->OnModuleClosed = [this](TProjectEntry& entry) { EntryClosed(entry); };
  manager_->OnModuleOpened = [this](TProjectEntry& entry) { EntryOpened(entry); };
  manager_->AddNotifyEvent(TNotifyEvent::Of<&TProjectWindow::SettingChanged>(this));
}

// The flag makes a repeated call with the same value do nothing, so the event is not added twice
// to a store. Switching off also removes the listener that BindManager put on the manager.
void TProjectWindow::ListenToSettings(bool listen) {
  if (listen == listening_) return;
  listening_ = listen;
  const TNotifyEvent event = TNotifyEvent::Of<&TProjectWindow::SettingChanged>(this);
  for (TCustomNotifyStore* store : ListenedSettings()) {
    if (listen)
      store->AddNotifyEvent(event);
    else
      store->RemoveNotifyEvent(event);
  }
  if (!listen) manager_->RemoveNotifyEvent(event);
}

// Without an open project the flag stays as it is; otherwise edits made to the run settings with
// no project would later bring up the save question.
void TProjectWindow::MarkModified() {
  if (IsProjectOpen()) modified_ = true;
}

void TProjectWindow::SettingChanged(TObject*) {
  if (IsProjectOpen()) modified_ = true;
}

// Needs both the name and the folder; with either one missing the project counts as unnamed, and
// saving it asks for a file name. The root folder is treated apart to avoid a doubled slash: "/"
// and "a" give "/a", while "/x" and "a" give "/x/a".
std::string TProjectWindow::ProjectPath() const {
  if (projectName_.empty() || projectDir_.empty()) return {};
  return projectDir_ == "/" ? "/" + projectName_ : projectDir_ + "/" + projectName_;
}

// ---- the tree

void TProjectWindow::MakeRoot(const std::string& name) {
  // Clearing deletes the old root and its children, so no entry may still hold a node at this
  // point. From the next line on the project counts as open.
  tree_->clear();
  root_ = new QTreeWidgetItem(tree_);
  root_->setText(0, QString::fromStdString(name));
  root_->setIcon(0, shell_.FileIcon(FileKindImages().Project));
  root_->setExpanded(true);
}

// The manager already lists the entry when this runs, and its index there sets the place of the
// node. Without a root the entry stays without a node, which UpdateEntryImage and EntryRemoved
// both accept.
void TProjectWindow::EntryAdded(TProjectEntry& entry) {
  if (!root_) return;
  const int32_t index = manager_->IndexOfEntry(&entry);
  auto* node = new QTreeWidgetItem();
  node->setText(0, QString::fromStdString(entry.Name));
  node->setText(1, QString::fromStdString(entry.Dir));
  node->setToolTip(1, QString::fromStdString(entry.Dir));
  node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&entry)));
  // With three children, index 1 inserts before the present second one, while 3 or a negative
  // index appends.
  if (index < 0 || index >= root_->childCount())
    root_->addChild(node);
  else
    root_->insertChild(index, node);
  // Has to come before UpdateEntryImage, which returns at once for an entry without a node.
  entry.Node = node;
  UpdateEntryImage(entry);
  root_->setExpanded(true);
}

// Deleting a QTreeWidgetItem also takes it out of its parent. Deleting null is harmless, so an
// entry that never had a node passes through here too.
void TProjectWindow::EntryRemoved(TProjectEntry& entry) {
  delete entry.Node;
  entry.Node = nullptr;
}

// Chooses picture and text colour from the path and the protection. An open page's own state wins
// over the stored one, which is only brought up to date when the page opens, closes or the desktop
// is written.
void TProjectWindow::UpdateEntryImage(TProjectEntry& entry) {
  if (!entry.Node) return;
  const std::string path = TProjectManager::FullPath(entry);
  bool writeProtect = entry.WriteProtect;
  if (auto* page = dynamic_cast<TBaseEditorFrame*>(entry.Linker ? entry.Linker->GetModule() : nullptr))
    writeProtect = page->IsWriteProtected();
  const int32_t kind = FileKindImageIndexEx(path);
  entry.Node->setIcon(0, shell_.FileIcon(writeProtect ? WriteProtectedImageIndex(kind) : kind));
  // Protected files show greyed, as their pages do not take edits.
  entry.Node->setForeground(0, writeProtect ? tree_->palette().brush(QPalette::Disabled, QPalette::Text)
                                            : tree_->palette().brush(QPalette::Active, QPalette::Text));
}

void TProjectWindow::SetListFont(const QFont& font) { ApplyToolListLook(*tree_, font); }

// Goes over every entry, since a new debug target can change the picture of the old target as well
// as that of the new one.
void TProjectWindow::RefreshImages() {
  for (int32_t i = 0; i < manager_->Count(); ++i) UpdateEntryImage(manager_->Entries(i));
  shell_.RefreshEditorImages();
}

// The project's own root line can be selected too but is no entry, so it gives null just as an
// empty selection does.
TProjectEntry* TProjectWindow::SelectedEntry() const {
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  if (selected.isEmpty() || selected.first() == root_) return nullptr;
  return EntryOf(selected.first());
}

// ---- entries following their pages

void TProjectWindow::EntryClosed(TProjectEntry& entry) {
  auto* page = dynamic_cast<TBaseEditorFrame*>(entry.Linker ? entry.Linker->GetModule() : nullptr);
  // An empty folder marks an entry whose document never got a file name.
  if (entry.Dir.empty()) {
    // A new document closed without a name leaves the project; later, as the linker is busy.
    TProjectEntry* gone = &entry;
    // The queued call runs from the event loop, once the present call chain has unwound.
    QMetaObject::invokeMethod(
        tree_, [this, gone] { manager_->Remove(gone); }, Qt::QueuedConnection);
    return;
  }
  if (page) {
    entry.CharCode = page->SaveCharCode();
    entry.WriteProtect = page->IsWriteProtected();
  }
}

// The page's protection wins over the stored one. Only a real difference marks the project
// modified; opening a file that agrees with its entry does not.
void TProjectWindow::EntryOpened(TProjectEntry& entry) {
  auto* page = dynamic_cast<TBaseEditorFrame*>(entry.Linker ? entry.Linker->GetModule() : nullptr);
  if (page && page->IsWriteProtected() != entry.WriteProtect) {
    entry.WriteProtect = page->IsWriteProtected();
    if (IsProjectOpen()) modified_ = true;
  }
  UpdateEntryImage(entry);
}

// Pages still open have not passed through EntryClosed, so their entries may hold older values.
// WriteDesktop calls this just before it stores the entries.
void TProjectWindow::TakeOverPageStates() {
  for (int32_t i = 0; i < manager_->Count(); ++i) {
    TProjectEntry& entry = manager_->Entries(i);
    auto* page = dynamic_cast<TBaseEditorFrame*>(entry.Linker ? entry.Linker->GetModule() : nullptr);
    if (!page) continue;
    entry.CharCode = page->SaveCharCode();
    entry.WriteProtect = page->IsWriteProtected();
  }
}

// ---- lifecycle

void TProjectWindow::CloseProjectNow() {
  // With no project open, the history and the stored last project stay untouched; the run settings
  // further down are cleared all the same.
  if (IsProjectOpen()) {
    const std::string path = ProjectPath();
    if (!path.empty() && OpenProjectHistory) OpenProjectHistory->Add(path);
    // The next start opens the project the program closed with; an unnamed one has nothing to open.
    if (IDEConfig) IDEConfig->LastProject = closingWithProgram_ ? path : std::string();
    // Entries go before the tree: EntryRemoved deletes through entry.Node, and clearing the tree
    // first would leave those pointers dangling.
    manager_->Clear();
    manager_->ProjectFileName.clear();
    tree_->clear();
    // From here on the project counts as closed, so clearing the settings below cannot mark it
    // modified through SettingChanged.
    root_ = nullptr;
    projectName_.clear();
    projectDir_.clear();
  }
  projectReadWithSkips_ = false;
  desktopReadWithSkips_ = false;
  // The code chosen when files were added belongs to that project: the next one's entries stored
  // without a code are read by detection, not in it.
  manager_->DefaultCharCode = TCharCode::ccUnknown;
  if (DebugOption) {
    DebugOption->SetTarget({});
    DebugOption->SetParam({});
    DebugOption->SetSwitch({});
  }
  if (PerlDebugger) {
    PerlDebugger->Watches().Clear();
    PerlDebugger->BreakPoints().Clear();
  }
  if (RunOptionText) RunOptionText->SetText({});
  if (CGIParams) CGIParams->Clear();
  if (EnvVariables) EnvVariables->Clear();
  if (CookieList) CookieList->Clear();
  modified_ = false;
}

bool TProjectWindow::CloseAll() {
  // A window that stays open (an output page still receiving) stops the walk, and the project
  // stays open with it: nothing waits for the window.
  if (!shell_.CloseAllChildren(true)) return false;
  CloseProjectNow();
  return true;
}

// Used when the program ends: the flag makes CloseProjectNow keep the path as the last project
// instead of emptying it. The rollback resets the flag on every return, so a refused close does
// not affect a later ordinary one.
bool TProjectWindow::CloseProject() {
  const QScopedValueRollback<bool> closing(closingWithProgram_, true);
  return QueryCloseProject();
}

// Without a project there is nothing to save as a whole, so each page asks for itself as it
// closes. With one, a single question in QuerySaveProject covers the project and its pages.
bool TProjectWindow::QueryCloseProject() {
  if (!IsProjectOpen()) {
    if (!shell_.CloseAllChildren(false)) return false;
    CloseProjectNow();
    return true;
  }
  return QuerySaveProject(true);
}

// Asks only when a page or the open project has changed. True means the caller may go on; with
// close set, it also means that everything has been closed.
bool TProjectWindow::QuerySaveProject(bool close) {
  desktopSaved_ = false;
  if (!shell_.AnyPageModified() && (!IsProjectOpen() || !modified_)) {
    // The desktop file is written even when nothing changed or the user declines to save, because
    // page states are not counted as project changes. An unnamed project has no place for it.
    if (!ProjectPath().empty()) WriteDesktop();
    return close ? CloseAll() : true;
  }
  const std::string name = projectName_.empty() ? kTextDefaultProjectName : projectName_;
  switch (AppMessageBox(Format(kTextProjectModified, name.c_str()), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveProject(close);
    case IDNO:
      if (!ProjectPath().empty()) WriteDesktop();
      return close ? CloseAll() : true;
    // Cancelling or closing the box refuses, and the project stays open.
    default:
      return false;
  }
}

// Leaves the new project without a name or folder, so ProjectPath is empty and the first save goes
// to SaveProjectAs.
bool TProjectWindow::NewProject(bool) {
  if (!QueryCloseProject()) return false;
  projectName_.clear();
  projectDir_.clear();
  MakeRoot(kTextDefaultProjectName);
  LoadDefaultRunSetting();
  // Loading the default run settings can reach SettingChanged while the root already exists, so
  // the flag is reset after it and not before.
  modified_ = false;
  return true;
}

void TProjectWindow::TellSkipped(const std::vector<std::pair<std::string, std::vector<std::string>>>& skippedByFile) {
  // One box names each file with what was left out of it.
  std::string message;
  // Files whose message is empty are passed over, and the blank line goes only between parts, so
  // one affected file gives a message without stray spacing.
  for (const auto& [fileName, skipped] : skippedByFile) {
    const std::string part = SkippedMessage(fileName, skipped);
    if (part.empty()) continue;
    if (!message.empty()) message += "\n\n";
    message += part;
  }
  if (!message.empty()) AppMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

void TProjectWindow::OpenProject(const std::string& fileName) {
  // A file that cannot be read leaves the open project as it is.
  try {
    CheckStoreFile(fileName);
  } catch (const EStoreFileRefused& refused) {
    AppMessageBox(RefusedMessage(fileName, refused.Fault()), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Asked only after the file has passed its check, since agreeing closes the current project for
  // good. The name, root and path are set afterwards because closing clears them all.
  if (!QueryCloseProject()) return;
  const std::filesystem::path path(fileName);
  projectName_ = path.filename().string();
  projectDir_ = path.parent_path().string();
  MakeRoot(projectName_);
  manager_->ProjectFileName = fileName;
  std::vector<std::string> skipped;
  try {
    skipped = LoadProjectStores(fileName, *manager_);
    // Remembered so that the next write keeps a copy of the old file, which still holds what was
    // left out here.
    projectReadWithSkips_ = !skipped.empty();
  } catch (const EStoreFileRefused& refused) {
    AppMessageBox(RefusedMessage(fileName, refused.Fault()), MB_OK | MB_ICONINFORMATION);
  }
  // An open project is not listed in the history; CloseProjectNow puts it back when it closes. The
  // last project is set here because closing the previous one has just emptied it.
  if (OpenProjectHistory) OpenProjectHistory->Delete(fileName);
  if (IDEConfig) IDEConfig->LastProject = fileName;
  const std::string desktop = DesktopFileName(fileName);
  std::vector<std::string> desktopSkipped;
  std::error_code error;
  // The error_code form does not throw, so a path that cannot be examined counts as having no
  // desktop file. It is read after the project, whose entries must be there first.
  if (std::filesystem::exists(desktop, error)) {
    try {
      TProjectManagerInfo info(*manager_);
      desktopSkipped = LoadProjectFile(desktop, info);
      desktopReadWithSkips_ = !desktopSkipped.empty();
    } catch (const EStoreFileRefused& refused) {
      AppMessageBox(RefusedMessage(desktop, refused.Fault()), MB_OK | MB_ICONINFORMATION);
    }
  }
  RefreshImages();
  // Reading the stores can mark the project modified through the listeners, so the flag is reset
  // only when all loading is done.
  modified_ = false;
  TellSkipped({{fileName, skipped}, {desktop, desktopSkipped}});
}

void TProjectWindow::OpenDroppedProject(std::vector<std::string>& files) {
  // Walks from the end; testing before the decrement keeps the unsigned index from wrapping, so
  // three files give 2, 1, 0. Without a project file among them the list is left unchanged.
  for (size_t i = files.size(); i-- > 0;) {
    if (!IsProjectFileName(files[i])) continue;
    // Copied first, because clearing the list destroys the string. The list is emptied even if the
    // project is then refused, so the other dropped files are not added to whatever project is
    // open.
    const std::string project = files[i];
    files.clear();
    if (IDEConfig) IDEConfig->LastDirectory = std::filesystem::path(project).parent_path().string();
    OpenProject(project);
    return;
  }
}

void TProjectWindow::DropFiles(std::vector<std::string> files) {
  OpenDroppedProject(files);
  // A list that is still filled holds no project file. Plain files need an open project to go into
  // and are otherwise ignored.
  if (files.empty() || !IsProjectOpen()) return;
  if (AppMessageBox(kTextAddDroppedFiles, MB_YESNO | MB_ICONQUESTION) == IDYES) AddFiles(files);
}

// A copy is made when the option asks for it or when the last load left something out. The mark is
// dropped only once a copy exists: with the option off, a successful copy on the first save means
// none on the second, while a failed one is tried again.
void TProjectWindow::KeepBackup(const std::string& fileName, bool& readWithSkips) {
  const bool wanted = (EnvironmentOption && EnvironmentOption->Backup) || readWithSkips;
  if (wanted && MakeBackupCopy(fileName)) readWithSkips = false;
}

// The backup comes first, as saving overwrites the file. If saving throws, the modified flag stays
// set and the project still counts as changed.
void TProjectWindow::WriteProjectFile(const std::string& path) {
  KeepBackup(path, projectReadWithSkips_);
  SaveProjectStores(path, *manager_);
  modified_ = false;
}

// Writes at most once per save or close query: the flag set here turns later calls away until
// QuerySaveProject, SaveProject or SaveProjectAs resets it.
void TProjectWindow::WriteDesktop() {
  const std::string path = ProjectPath();
  if (!IsProjectOpen() || desktopSaved_ || path.empty()) return;
  desktopSaved_ = true;
  const std::string desktop = DesktopFileName(path);
  KeepBackup(desktop, desktopReadWithSkips_);
  TakeOverPageStates();
  TProjectManagerInfo info(*manager_);
  SaveProjectFile(desktop, info);
}

// Saves the pages, then the project file, then the desktop file, and closes only after all three.
// A page that is not saved stops it before the project file is touched, and a write error is shown
// and also prevents the close.
bool TProjectWindow::SaveProject(bool close) {
  if (ProjectPath().empty()) return SaveProjectAs(close);
  desktopSaved_ = false;
  if (!shell_.SaveAllPages()) return false;
  try {
    WriteProjectFile(ProjectPath());
    WriteDesktop();
  } catch (const Exception& error) {
    AppMessageBox(error.Message(), MB_OK | MB_ICONERROR);
    return false;
  }
  return close ? CloseAll() : true;
}

// The dialog starts with the present name or the default one and returns the path in the same
// string. Cancelling it leaves the project's name as it was, though the pages have been saved by
// then.
bool TProjectWindow::SaveProjectAs(bool close) {
  desktopSaved_ = false;
  if (!shell_.SaveAllPages()) return false;
  std::string fileName = projectName_.empty() ? kTextDefaultProjectName : projectName_;
  if (!shell_.ChooseProjectFileName(kTextSaveProjectAsTitle, fileName)) return false;
  const std::filesystem::path path(fileName);
  if (IDEConfig) {
    IDEConfig->LastDirectory = path.parent_path().string();
    IDEConfig->LastProject = fileName;
  }
  projectName_ = path.filename().string();
  projectDir_ = path.parent_path().string();
  // Saving is possible with no project open; creating the root here turns that state into an open
  // project.
  if (!root_) MakeRoot(projectName_);
  root_->setText(0, QString::fromStdString(projectName_));
  try {
    WriteProjectFile(fileName);
    WriteDesktop();
  } catch (const Exception& error) {
    AppMessageBox(error.Message(), MB_OK | MB_ICONERROR);
    return false;
  }
  return close ? CloseAll() : true;
}

void TProjectWindow::AddFile(const std::string& fileName) {
  if (IsProjectOpen()) manager_->Add(fileName);
}

void TProjectWindow::AddFiles(const std::vector<std::string>& files) {
  // Repainting is held back so that a long list is drawn once and not after each file.
  tree_->setUpdatesEnabled(false);
  for (const std::string& file : files) AddFile(file);
  tree_->setUpdatesEnabled(true);
}

bool TProjectWindow::CanDeleteSelected() const { return SelectedEntry() != nullptr; }

void TProjectWindow::DeleteSelected() {
  if (TProjectEntry* entry = SelectedEntry()) manager_->Remove(entry);
}

// Yields a path that can be used as a file: a page without a name is saved first, and a save that
// fails or is cancelled gives false with the path untouched.
bool TProjectWindow::GetSelectedFile(std::string& path) {
  TProjectEntry* entry = SelectedEntry();
  if (!entry) return false;
  auto* page = dynamic_cast<TBaseEditorFrame*>(entry->Linker ? entry->Linker->GetModule() : nullptr);
  if (page && !page->HasFileName()) {
    if (!page->Save(false)) return false;
    // The entry moved with the new name; it is still the selected one.
    entry = SelectedEntry();
    if (!entry) return false;
  }
  path = TProjectManager::FullPath(*entry);
  return true;
}

// ---- window commands

void TProjectWindow::JmpSourceExecute(TObject*) {
  TProjectEntry* entry = SelectedEntry();
  if (!entry) return;
  shell_.OpenFile(TProjectManager::FullPath(*entry), entry->CharCode, entry->WriteProtect);
}

void TProjectWindow::EntrySelectedUpdate(TObject* sender) { SetEnabled(sender, SelectedEntry() != nullptr); }

// GetSelectedFile may save an unnamed page first, so the target is a named file. The pictures are
// refreshed because they follow the debug target.
void TProjectWindow::SetDebugTargetExecute(TObject*) {
  std::string path;
  if (!GetSelectedFile(path) || !DebugOption) return;
  DebugOption->SetTarget(path);
  if (DebugTargetHistory) DebugTargetHistory->Add(path);
  RefreshImages();
}

void TProjectWindow::SaveSourceExecute(TObject*) {
  TProjectEntry* entry = SelectedEntry();
  auto* page = entry ? dynamic_cast<TBaseEditorFrame*>(entry->Linker->GetModule()) : nullptr;
  if (page) page->Save(false);
}

// Saving needs an open page, so the command is enabled only while the entry's linker has a module;
// a selected entry alone is not enough.
void TProjectWindow::SaveSourceUpdate(TObject* sender) {
  TProjectEntry* entry = SelectedEntry();
  SetEnabled(sender, entry && entry->Linker->GetModule());
}

void TProjectWindow::SaveAsSourceExecute(TObject*) {
  TProjectEntry* entry = SelectedEntry();
  auto* page = entry ? dynamic_cast<TBaseEditorFrame*>(entry->Linker->GetModule()) : nullptr;
  if (page) page->SaveAs();
}

// An open page is switched directly and the entry takes its state over later, on closing or when
// the desktop is written. Without a page the stored value itself is switched and applies the next
// time the file opens.
void TProjectWindow::WriteProtectExecute(TObject*) {
  TProjectEntry* entry = SelectedEntry();
  if (!entry) return;
  if (auto* page = dynamic_cast<TBaseEditorFrame*>(entry->Linker->GetModule()))
    page->SetWriteProtect(!page->IsWriteProtected());
  else
    entry->WriteProtect = !entry->WriteProtect;
  if (IsProjectOpen()) modified_ = true;
  UpdateEntryImage(*entry);
}

// Shows the check mark from the same source WriteProtectExecute switches, the page if open and
// otherwise the entry. Without a selection the command is disabled and unchecked.
void TProjectWindow::WriteProtectUpdate(TObject* sender) {
  TProjectEntry* entry = SelectedEntry();
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (!action) return;
  action->SetEnabled(entry != nullptr);
  bool checked = false;
  if (entry) {
    auto* page = dynamic_cast<TBaseEditorFrame*>(entry->Linker->GetModule());
    checked = page ? page->IsWriteProtected() : entry->WriteProtect;
  }
  action->SetChecked(checked);
}

// isHidden tells whether the toolbar itself was hidden, whereas isVisible would also be false
// while only the surrounding window is not shown.
void TProjectWindow::ToggleToolbarExecute(TObject*) { toolBar_->setVisible(toolBar_->isHidden()); }

void TProjectWindow::ToggleToolbarUpdate(TObject* sender) {
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) action->SetChecked(!toolBar_->isHidden());
}

// A store without the toolbar value shows the toolbar. The key must stay the same as in SaveState,
// or the saved choice is not found.
void TProjectWindow::LoadState(TStoreReader& reader) {
  TBaseToolWindow::LoadState(reader);
  LoadSectionWidths(reader, *tree_->header());
  toolBar_->setVisible(ReadBoolDef(reader, Name() + ".ToolBar + Visible", true));
}

void TProjectWindow::SaveState(TStoreWriter& writer) {
  TBaseToolWindow::SaveState(writer);
  SaveSectionWidths(writer, *tree_->header());
  // Stored from isHidden, so saving while the tool window itself is closed does not record the
  // toolbar as switched off.
  writer.WriteBool(Name() + ".ToolBar + Visible", !toolBar_->isHidden());
}

}  // namespace qm
