// The project window: the project as a tree (the project file, one child per entry with its
// folder beside it) and the project's lifecycle: new, open, save, save as and close, the question
// whether to save, and the desktop file written with the project. It keeps each entry's code and
// protection current while its file opens and closes, and takes files dropped on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ide/mainform/MainFormLinks.h"
#include "ui/BaseToolWindow.h"

class QToolBar;
class QTreeWidgetItem;

namespace qm {

class TActionList;
class TNfTreeView;
class TPopupMenu;
class TProjectManager;
class TProjectManagerInfo;
class TProjectShell;
struct TProjectEntry;

class TProjectWindow : public TBaseToolWindow, public TProjectLink {
public:
  TProjectWindow(TComponent* owner, TProjectShell& shell);
  ~TProjectWindow() override;

  TProjectManager& Manager() const { return *manager_; }
  TNfTreeView& TreeView() const { return *tree_; }
  QToolBar& ToolBar() const { return *toolBar_; }
  TActionList& Actions() const { return *actions_; }
  TPopupMenu& PopupMenu() const { return *popupMenu_; }

  bool IsProjectOpen() const { return root_ != nullptr; }
  // Empty while the project has no name.
  std::string ProjectPath() const;
  bool Modified() const { return modified_; }
  // A run setting is being edited: the open project counts as changed.
  void MarkModified();

  bool NewProject(bool silent);
  // Opens the dropped project file that comes last and empties the list then.
  void OpenDroppedProject(std::vector<std::string>& files);
  // Files dropped on the window: a project opens, other files are added when the user agrees.
  void DropFiles(std::vector<std::string> files);
  bool QuerySaveProject(bool close);
  void AddFiles(const std::vector<std::string>& files);
  void DeleteSelected();
  bool CanDeleteSelected() const;
  // The selected entry's path; an unnamed page is saved first. False without a selection.
  bool GetSelectedFile(std::string& path);
  void RefreshImages();
  void SetListFont(const QFont& font) override;
  void UpdateEntryImage(TProjectEntry& entry);
  TProjectEntry* SelectedEntry() const;

  // TProjectLink
  bool IsOpen() const override { return IsProjectOpen(); }
  std::string FileName() const override { return ProjectPath(); }
  void OpenProject(const std::string& fileName) override;
  bool CloseProject() override;
  void TakeProjectFiles(std::vector<std::string>& names) override { OpenDroppedProject(names); }
  void RefreshFileImages() override { RefreshImages(); }
  bool IsModified() const override { return modified_; }
  void NewProject() override { NewProject(false); }
  bool SaveProject(bool close) override;
  bool SaveProjectAs(bool close) override;
  bool QueryCloseProject() override;
  void AddFile(const std::string& fileName) override;

  void LoadState(TStoreReader& reader) override;
  void SaveState(TStoreWriter& writer) override;

private:
  void CreateCommands();
  void CreateToolBar();
  void BindManager();
  void SettingChanged(TObject* sender);
  void ListenToSettings(bool listen);
  void MakeRoot(const std::string& name);
  // Closes without saving: the list, the tree and the run settings go, and the project is no
  // longer the last one unless the program is closing.
  void CloseProjectNow();
  bool CloseAll();
  void WriteProjectFile(const std::string& path);
  void WriteDesktop();
  void KeepBackup(const std::string& fileName, bool& readWithSkips);
  void EntryAdded(TProjectEntry& entry);
  void EntryRemoved(TProjectEntry& entry);
  void EntryClosed(TProjectEntry& entry);
  void EntryOpened(TProjectEntry& entry);
  void TakeOverPageStates();
  // Names each file with the values left out of it.
  void TellSkipped(const std::vector<std::pair<std::string, std::vector<std::string>>>& skippedByFile);

  void JmpSourceExecute(TObject* sender);
  void EntrySelectedUpdate(TObject* sender);
  void SetDebugTargetExecute(TObject* sender);
  void SaveSourceExecute(TObject* sender);
  void SaveSourceUpdate(TObject* sender);
  void SaveAsSourceExecute(TObject* sender);
  void WriteProtectExecute(TObject* sender);
  void WriteProtectUpdate(TObject* sender);
  void ToggleToolbarExecute(TObject* sender);
  void ToggleToolbarUpdate(TObject* sender);

  TProjectShell& shell_;
  std::unique_ptr<TProjectManager> manager_;
  TNfTreeView* tree_;
  QToolBar* toolBar_;
  TActionList* actions_;
  TPopupMenu* popupMenu_;
  QTreeWidgetItem* root_ = nullptr;
  std::string projectName_;
  std::string projectDir_;
  bool modified_ = false;
  bool desktopSaved_ = false;
  // Set by a load that left something out: the next write keeps the old file as a backup.
  bool projectReadWithSkips_ = false;
  bool desktopReadWithSkips_ = false;
  bool listening_ = false;
  // Set while the project closes with the program.
  bool closingWithProgram_ = false;
};

// Marks the open project of the living project window modified; nothing without that window.
void MarkOpenProjectModified();

}  // namespace qm
