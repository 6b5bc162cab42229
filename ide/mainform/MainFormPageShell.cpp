// The main window's side of the editor pages.
#include "ide/mainform/MainFormPageShell.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorWindow.h"
#include "platform/gui/PopupMenu.h"
#include "ui/MOXDialog.h"

namespace qm {

bool TMainFormPageShell::CloseWithoutQuestions() const { return form_.CloseWithoutQuestions; }

// CloseAllChildren in the project shell tests this flag after each window it closes, so clearing
// it from a page ends that walk even when the window itself agreed to close.
void TMainFormPageShell::StopClosingAll() { form_.ClosingAll = false; }

TEditorStatusBar* TMainFormPageShell::StatusBarFor(const TEditorWindow& window) {
  QMdiSubWindow* active = form_.MDIArea() ? form_.MDIArea()->activeSubWindow() : nullptr;
  // The bar is shared by the whole form, so only the window in the active MDI frame gets it. Every
  // other window gets null, which callers must expect.
  if (!active || active->widget() != &window) return nullptr;
  return &form_.EditorStatusBar();
}

bool TMainFormPageShell::AskSaveName(TSaveNameRequest& request) {
  TMOXSaveDialog& dialog = form_.MOXSaveDialog1();
  dialog.SetTitle(request.Title);
  dialog.SetFilter(request.Filter);
  dialog.SetInitialDir(request.InitialDir);
  dialog.SetFilterIndex(request.FilterIndex);
  dialog.SetFileName(request.FileName);
  const int code = static_cast<int>(request.Code);
  // Codes 1 to 7 sit at list positions 0 to 6: code 3 preselects position 2, while 0 or 9 falls
  // back to position 0.
  dialog.SetExtIndex(code >= 1 && code <= 7 ? code - 1 : 0);
  // A cancelled dialog leaves the request exactly as it came in.
  if (!dialog.Execute()) return false;
  request.FileName = dialog.FileName();
  request.FilterIndex = dialog.FilterIndex();
  const int32_t chosen = dialog.ExtIndex();
  if (chosen >= 0 && chosen < 7) request.Code = static_cast<TCharCode>(chosen + 1);
  return true;
}

TImageList* TMainFormPageShell::TabImages() { return &form_.MasterImageList(); }

QMenu* TMainFormPageShell::EditorPopupMenu() { return form_.EditorPopupMenu().Menu(); }

int32_t TMainFormPageShell::TargetWindowTag() const { return form_.TargetWindowTag; }

TEditorWindow* TMainFormPageShell::NewEditorWindow() {
  TEditorWindowsLink* editors = form_.Links().EditorWindows;
  return editors ? dynamic_cast<TEditorWindow*>(editors->NewEditorWindow(&form_, form_.TargetWindowTag)) : nullptr;
}

TEditorWindow* TMainFormPageShell::TargetEditorWindow() {
  return dynamic_cast<TEditorWindow*>(form_.GetEditorWindow(true));
}

void TMainFormPageShell::SetTargetWindowTag(int32_t tag) { form_.TargetWindowTag = tag; }

TEditorWindow* TMainFormPageShell::FindTargetEditorWindow() {
  return dynamic_cast<TEditorWindow*>(form_.GetEditorWindow(false));
}

// Follows the form's creation order. The pointers are plain, so the list must not be kept across
// anything that can destroy a window.
std::vector<TEditorWindow*> TMainFormPageShell::EditorWindows() {
  std::vector<TEditorWindow*> windows;
  for (QWidget* child : form_.EditorWindows())
    if (auto* window = dynamic_cast<TEditorWindow*>(child)) windows.push_back(window);
  return windows;
}

}  // namespace qm
