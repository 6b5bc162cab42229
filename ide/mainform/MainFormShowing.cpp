// The main window's first showing: the tool windows as they were left, then the files of the
// command line, the last project or the saved desktop.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/OtherWindowsDisabled.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/windows/FileKinds.h"
#include "ui/BaseToolWindow.h"

namespace qm {

void TMainForm::MainFormFirstShow() {
  if (firstShown_) return;
  firstShown_ = true;
  // The window is mapped once its showing has been handled. Tool windows mapped before it would
  // be stacked below it by the window manager, although they are transient for it.
  QMetaObject::invokeMethod(this, [this] { FinishFirstShow(); }, Qt::QueuedConnection);
}

void TMainForm::FinishFirstShow() {
  ShowToolWindowsAsSaved();
  raise();
  activateWindow();
  {
    TOtherWindowsDisabled disabled(this);
    OpenPendingFiles();
  }
  if (QMdiSubWindow* active = mdiArea_->currentSubWindow(); active && active->widget()) {
    QWidget* child = active->widget();
    if (links_.EditorWindows && links_.EditorWindows->IsEditorWindow(child))
      links_.EditorWindows->FocusEditor(child);
    else
      child->setFocus();
  }
}

// Each window's Tag holds what its loaded state asks for.
void TMainForm::ShowToolWindowsAsSaved() {
  for (const TToolWindowKind kind : kToolWindowCreationOrder) {
    TBaseToolWindow* window = ToolWindow(kind);
    if (!window) continue;
    switch (static_cast<TToolWindowShowState>(window->Tag())) {
      case TToolWindowShowState::ToolWindow:
        if (!builtInDockPlaces_ || !DockInBuiltInPlace(kind, *window)) window->show();
        break;
      case TToolWindowShowState::HiddenMDIChild:
        window->MakeMDIChild();
        break;
      case TToolWindowShowState::MDIChild:
        window->MakeMDIChild();
        if (QMdiSubWindow* host = window->MDIWindow()) host->show();
        window->show();
        break;
      case TToolWindowShowState::Nothing:
        break;
    }
  }
  if (builtInDockPlaces_) SizeBuiltInDockBars();
  builtInDockPlaces_ = false;
}

// The command line's files; without them the last project or the desktop when the user wants
// them restored.
void TMainForm::OpenPendingFiles() {
  if (!PendingOpenFiles.empty()) {
    // The first name decides: a project opens alone.
    std::vector<std::string> names = std::move(PendingOpenFiles);
    PendingOpenFiles.clear();
    if (IsProjectFileName(names.front())) {
      if (links_.Project) links_.Project->OpenProject(names.front());
    } else {
      if (RunOption) LoadDefaultRunSetting();
      OpenNamedFiles(names);
    }
    return;
  }
  if (!EnvironmentOption || !EnvironmentOption->RestoreDesktop) {
    if (RunOption) LoadDefaultRunSetting();
  } else if (IDEConfig && !IDEConfig->LastProject.empty()) {
    if (links_.Project) links_.Project->OpenProject(IDEConfig->LastProject);
  } else {
    if (ChildWindowOption) LoadDesktop();
    if (links_.Project) links_.Project->RefreshFileImages();
  }
}

void TMainForm::OpenNamedFiles(const std::vector<std::string>& names) {
  std::vector<std::string> files;
  for (const std::string& name : names) {
    if (IsHtmlFileName(name) && links_.CgiRun)
      links_.CgiRun->OpenHtmlFile(name);
    else
      files.push_back(name);
  }
  if (!files.empty() && links_.EditorWindows) links_.EditorWindows->OpenFiles(files);
}

}  // namespace qm
