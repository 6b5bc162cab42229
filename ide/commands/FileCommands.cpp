// The "File_*" commands: new, open, save, save as, save all, close and close all for the editor
// pages and the project, and the program's exit.
#include "ide/commands/FileCommands.h"

#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/commands/PageHelpers.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/runset/TextWindow.h"
#include "platform/gui/Action.h"
#include "resources/FileCommandTexts.h"
#include "ui/CoolDialog.h"
#include "ui/MOXDialog.h"

namespace qm {
namespace {

// The project window, while it is part of the program; null: no project can be open.
TProjectLink* Project() { return MainForm ? MainForm->Links().Project : nullptr; }

// True also proves that Project() is not null, which is why callers use that pointer right after
// this test.
bool ProjectOpen() {
  TProjectLink* project = Project();
  return project && project->IsOpen();
}

// The input-text window when it is the active MDI child: it opens and saves its own text.
TTextWindow* ActiveInputTextWindow() {
  if (!TextWindow || !MainForm || !MainForm->MDIArea()) return nullptr;
  QMdiSubWindow* frame = MainForm->MDIArea()->currentSubWindow();
  return frame && frame->widget() == TextWindow ? TextWindow : nullptr;
}

void SetEnabled(TObject* sender, bool enabled) {
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) action->SetEnabled(enabled);
}

// The MDI children the user sees; an editor window that lost its last page is gone for them.
bool AnyMDIChild() {
  QMdiArea* area = MainForm ? MainForm->MDIArea() : nullptr;
  if (!area) return false;
  // Hidden children still stand in the area's list, so a count of the list would not do.
  for (QMdiSubWindow* frame : area->subWindowList())
    if (frame->widget() && !frame->widget()->isHidden()) return true;
  return false;
}

// "/work/cgi/a.pl" gives "/work/cgi"; a bare "a.pl" gives an empty string.
std::string DirectoryOf(const std::string& fileName) {
  return std::filesystem::path(fileName).parent_path().string();
}

// The open dialog's list: detection first, then the seven codes in their order.
int32_t OpenListIndex(TCharCode code) {
  // A stored code outside the list falls back to entry 0, detection, so the dialog never gets an
  // invalid index.
  const int32_t index = static_cast<int32_t>(code);
  return index >= 0 && index < kCharCodeCount ? index : 0;
}

// The way back from OpenListIndex: 0, a negative index and one past the end all mean detection.
TCharCode CodeOfOpenListIndex(int32_t index) {
  return index > 0 && index < kCharCodeCount ? static_cast<TCharCode>(index) : TCharCode::ccUnknown;
}

// Qt stacks override cursors, so each set needs exactly one restore. The destructor does it also
// when opening a file raises, and copying is barred because a copy would restore twice.
class TBusyCursor {
public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

void FileNewExecute(TObject*) {
  TEditorPlumbing* plumbing = MainForm ? MainForm->EditorPlumbing() : nullptr;
  if (!plumbing) return;
  TPerlModuleManager& modules = plumbing->Modules();
  TBaseEditorFrame* page = modules.NewFile();
  // The page stays open either way; it joins the project only when one is open and the module
  // manager knows a name for it.
  if (!page || !ProjectOpen()) return;
  // The generated name, without a directory.
  if (const std::string* name = modules.ModuleName(page)) Project()->AddFile(*name);
}

void FileNewProjectExecute(TObject*) {
  if (TProjectLink* project = Project()) project->NewProject();
}

void ProjectCommandUpdate(TObject* sender) { SetEnabled(sender, Project() != nullptr); }

void FileOpenExecute(TObject*) {
  if (!MainForm) return;
  // The input-text window takes the command over entirely, so the editor's dialog and its stored
  // settings stay untouched.
  if (TTextWindow* window = ActiveInputTextWindow()) {
    window->Open();
    return;
  }
  TMOXOpenDialog& dialog = MainForm->MOXOpenDialog1();
  dialog.SetTitle(kTextOpenDialogTitle);
  dialog.SetFilter(kTextOpenDialogFilter);
  dialog.SetFilterIndex(IDEConfig ? IDEConfig->OpenFilterIndex : 0);
  dialog.SetInitialDir(IDEConfig ? IDEConfig->LastDirectory : std::string());
  dialog.SetFileName({});
  dialog.SetExtIndex(OpenListIndex(IDEConfig ? IDEConfig->OpenCharCode : TCharCode::ccUnknown));
  if (!dialog.Execute()) return;
  // Paints the main window at once instead of after the files have loaded.
  MainForm->repaint();
  // A copy: opening runs events, and a question may come from this very dialog's owner.
  const std::vector<std::string> files = dialog.Files();
  // Must stand before files.front() below, which needs at least one entry.
  if (files.empty()) return;
  // No entry chosen opens with detection.
  const TCharCode code = CodeOfOpenListIndex(dialog.ExtIndex());
  // Settings change only after an accepted dialog with at least one file, so cancelling leaves
  // them as they were. With several files, the first one's folder is remembered.
  if (IDEConfig) {
    IDEConfig->LastDirectory = DirectoryOf(files.front());
    IDEConfig->OpenFilterIndex = dialog.FilterIndex();
    IDEConfig->OpenCharCode = code;
  }
  // Starts only here, so the wait cursor covers the loading and not the dialog.
  const TBusyCursor busy;
  for (const std::string& file : files) OpenOneFile(file, code);
}

void FileOpenProjectExecute(TObject*) {
  TProjectLink* project = Project();
  if (!project) return;
  // MainForm needs no test of its own: Project() answers null without it.
  TCoolOpenDialog& dialog = MainForm->CoolOpenDialog1();
  dialog.SetTitle(kTextOpenProjectDialogTitle);
  dialog.SetInitialDir(IDEConfig ? IDEConfig->LastDirectory : std::string());
  dialog.SetFileName({});
  if (!dialog.Execute() || dialog.FileName().empty()) return;
  const std::string fileName = dialog.FileName();
  // The same LastDirectory serves the file dialog, so opening a project also moves the place where
  // that one starts. It is stored before OpenProject runs, whatever comes of the opening.
  if (IDEConfig) IDEConfig->LastDirectory = DirectoryOf(fileName);
  project->OpenProject(fileName);
}

// The active editor window's active page, or null.
TBaseEditorFrame* ActivePage() {
  TEditorWindow* window = ActiveEditorWindow();
  return window ? window->ActiveFrame() : nullptr;
}

void FileSaveExecute(TObject*) {
  // CanSave is asked again here, since the page may have changed since the action was last
  // updated.
  if (TBaseEditorFrame* page = ActivePage(); page && page->CanSave()) page->Save(false);
}

void FileSaveUpdate(TObject* sender) {
  TEditorWindow* window = ActiveEditorWindow();
  SetEnabled(sender, window && window->ActiveCanSave());
}

void FileSaveAsExecute(TObject*) {
  // Same precedence as in FileOpenExecute: an active input-text window saves its own text and no
  // editor page is asked.
  if (TTextWindow* window = ActiveInputTextWindow()) {
    window->SaveAs();
    return;
  }
  if (TBaseEditorFrame* page = ActivePage(); page && page->CanSaveAs()) page->SaveAs();
}

void FileSaveAsUpdate(TObject* sender) {
  TEditorWindow* window = ActiveEditorWindow();
  // Either target is enough, matching the two branches of FileSaveAsExecute.
  SetEnabled(sender, (window && window->ActiveCanSaveAs()) || ActiveInputTextWindow() != nullptr);
}

void FileSaveAsProjectExecute(TObject*) {
  if (ProjectOpen()) Project()->SaveProjectAs(false);
}

void FileSaveAsProjectUpdate(TObject* sender) { SetEnabled(sender, ProjectOpen()); }

void FileSaveAllExecute(TObject*) {
  // An open project takes over the whole save; the pages are saved directly only without one.
  if (ProjectOpen())
    Project()->SaveProject(false);
  else
    SaveAllPages();
}

void FileSaveAllUpdate(TObject* sender) {
  // ProjectOpen guards the call after it, as Project() may be null. A modified page alone enables
  // the command, with or without a project.
  SetEnabled(sender, AnyPageModified() || (ProjectOpen() && Project()->IsModified()));
}

void FileCloseExecute(TObject*) {
  QWidget* child = ActiveMDIChild();
  if (!child) return;
  // When the child sits in an MDI frame, the frame is closed; Qt passes the close on to the widget
  // inside, which can refuse it. A child with another parent, or none, is closed itself.
  auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  (frame ? static_cast<QWidget*>(frame) : child)->close();
}

void FileCloseUpdate(TObject* sender) { SetEnabled(sender, AnyMDIChild()); }

void FileCloseAllExecute(TObject*) {
  // Tests for the project link, not for an open project, so with a link present the closing goes
  // through QueryCloseProject even when no project is open.
  if (TProjectLink* project = Project())
    project->QueryCloseProject();
  else
    CloseAllMDIChildren();
}

void FileCloseAllUpdate(TObject* sender) { SetEnabled(sender, AnyMDIChild() || ProjectOpen()); }

void FileExitExecute(TObject*) {
  // Closes the window rather than quitting the application, so its close event can still refuse.
  if (MainForm) MainForm->close();
}

}  // namespace

// Commands registered with nullptr have no update handler to disable them, so their Execute
// handlers check for a missing main form themselves.
void RegisterFileCommands() {
  SetCommandProcs("File_New", FileNewExecute, nullptr);
  SetCommandProcs("File_NewProject", FileNewProjectExecute, ProjectCommandUpdate);
  SetCommandProcs("File_Open", FileOpenExecute, nullptr);
  SetCommandProcs("File_OpenProject", FileOpenProjectExecute, ProjectCommandUpdate);
  SetCommandProcs("File_Save", FileSaveExecute, FileSaveUpdate);
  SetCommandProcs("File_SaveAs", FileSaveAsExecute, FileSaveAsUpdate);
  SetCommandProcs("File_SaveAsProject", FileSaveAsProjectExecute, FileSaveAsProjectUpdate);
  SetCommandProcs("File_SaveAll", FileSaveAllExecute, FileSaveAllUpdate);
  SetCommandProcs("File_Close", FileCloseExecute, FileCloseUpdate);
  SetCommandProcs("File_CloseAll", FileCloseAllExecute, FileCloseAllUpdate);
  SetCommandProcs("File_Exit", FileExitExecute, nullptr);
}

}  // namespace qm
