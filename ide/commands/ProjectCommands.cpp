/*
 * Works on the project tool window, which every handler looks up afresh and which may be absent.
 * Adding files runs the shared open dialog with the directory, filter and code remembered in
 * IDEConfig, stores the new choices there after a confirmed pick, and then passes the files on.
 * Deleting and checking act on the window's own selection and share one enabling rule.
 */
#include "ide/commands/ProjectCommands.h"

#include <filesystem>
#include <string>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/commands/CheckSyntax.h"
#include "ide/commands/CommandTargets.h"
#include "ide/mainform/MainForm.h"
#include "ide/project/ProjectManager.h"
#include "ide/project/ProjectWindow.h"
#include "resources/FileCommandTexts.h"
#include "resources/ProjectTexts.h"
#include "ui/MOXDialog.h"

namespace qm {

namespace {

TProjectWindow* Window() {
  return MainForm ? dynamic_cast<TProjectWindow*>(MainForm->ToolWindow(TToolWindowKind::Project)) : nullptr;
}

void AddFileExecute(TObject*) {
  TProjectWindow* window = Window();
  if (!window || !window->IsProjectOpen()) return;
  // MainForm needs no check here, since Window() gives null without it.
  TMOXOpenDialog& dialog = MainForm->MOXOpenDialog1();
  dialog.SetTitle(kTextAddFileTitle);
  dialog.SetFilter(kTextOpenDialogFilter);
  dialog.SetFilterIndex(IDEConfig ? IDEConfig->OpenFilterIndex : 0);
  dialog.SetInitialDir(IDEConfig ? IDEConfig->LastDirectory : std::string());
  dialog.SetFileName({});
  const TCharCode preset = IDEConfig ? IDEConfig->OpenCharCode : TCharCode::ccUnknown;
  // The list index is the code's own number; a value outside the known codes falls back to entry
  // 0.
  dialog.SetExtIndex(static_cast<int32_t>(preset) < kCharCodeCount ? static_cast<int32_t>(preset) : 0);
  if (!dialog.Execute()) return;
  const std::vector<std::string> files = dialog.Files();
  if (files.empty()) return;
  const int32_t index = dialog.ExtIndex();
  // The reverse of the preset: index 0 or one out of range becomes ccUnknown, any other index is
  // the code itself.
  const TCharCode code = index > 0 && index < kCharCodeCount ? static_cast<TCharCode>(index) : TCharCode::ccUnknown;
  if (IDEConfig) {
    // The first file alone decides the remembered directory; the empty check above makes front()
    // valid.
    IDEConfig->LastDirectory = std::filesystem::path(files.front()).parent_path().string();
    IDEConfig->OpenFilterIndex = dialog.FilterIndex();
    IDEConfig->OpenCharCode = code;
  }
  // Must be set before AddFiles, because files new to the project take this code as they are
  // added.
  window->Manager().DefaultCharCode = code;
  window->AddFiles(files);
}

void AddFileUpdate(TObject* sender) {
  TProjectWindow* window = Window();
  SetSenderEnabled(sender, window && window->IsProjectOpen());
}

void DeleteFileExecute(TObject*) {
  if (TProjectWindow* window = Window()) window->DeleteSelected();
}

void SelectedUpdate(TObject* sender) {
  TProjectWindow* window = Window();
  SetSenderEnabled(sender, window && window->CanDeleteSelected());
}

void CheckSelectedFileExecute(TObject*) {
  TProjectWindow* window = Window();
  std::string path;
  if (window && window->GetSelectedFile(path)) CheckSyntax(path);
}

}  // namespace

void RegisterProjectCommands() {
  SetCommandProcs("Project_AddFile", AddFileExecute, AddFileUpdate);
  SetCommandProcs("Project_DeleteFile", DeleteFileExecute, SelectedUpdate);
  SetCommandProcs("Project_Check", CheckSelectedFileExecute, SelectedUpdate);
}

}  // namespace qm
