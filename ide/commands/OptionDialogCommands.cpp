/*
 * Shows the environment or the editor options as a modal dialog and, only after OK, applies the
 * accepted options to the windows already open. The environment dialog can also pass a character
 * code to the project window through a callback. Both handlers allow for a missing main window.
 */
#include "ide/commands/OptionDialogCommands.h"

#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/commands/PageHelpers.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/optdlg/EditOptDialog.h"
#include "ide/optdlg/EnvDialog.h"
#include "ide/pages/EditorWindow.h"
#include "ide/project/ProjectManager.h"
#include "ide/project/ProjectWindow.h"

namespace qm {
namespace {

// New files of the project take the default character code.
void HandToProject(TCharCode code) {
  if (!MainForm) return;
  // The cast gives null when there is no project window, and the code is then dropped.
  if (auto* project = dynamic_cast<TProjectWindow*>(MainForm->ToolWindow(TToolWindowKind::Project)))
    project->Manager().DefaultCharCode = code;
}

void EnvironmentExecute(TObject* /*sender*/) {
  TEnvDialog dialog;
  dialog.OnDefaultCharCode = HandToProject;
  if (dialog.ShowModal() != TModalResult::mrOk) return;
  if (MainForm) MainForm->ApplyEnvironmentOption();
}

void EditorExecute(TObject* /*sender*/) {
  TEditOptDialog dialog;
  dialog.SetPageModified(AnyPageModified());
  if (dialog.ShowModal() != TModalResult::mrOk) return;
  // Comes before the main window check, so the extensions are rebuilt even with no window to
  // refresh.
  if (EditorOption) BuildPerlExtensions();
  if (!MainForm) return;
  for (QWidget* child : MainForm->EditorWindows())
    if (auto* window = dynamic_cast<TEditorWindow*>(child)) window->ReapplyOptionsAll();
}

}  // namespace

void RegisterOptionDialogCommands() {
  SetCommandProcs("Tool_Enviroment", EnvironmentExecute, nullptr);
  SetCommandProcs("Tool_Editor", EditorExecute, nullptr);
}

}  // namespace qm
