/*
 * Carries out project-wide work on the main window's children: asking whether pages are modified,
 * saving or closing them all, and opening a file in a page. Saving and checking walk the editor
 * windows from the last created to the first, and closing does the same over all MDI frames. The
 * close walk shares two flags on the form with the page shell, through which a page learns whether
 * to ask and can stop the walk. Page lookups go through the Perl module manager, which is absent
 * while the form has no editor plumbing.
 */
#include "ide/mainform/MainFormProjectShell.h"

#include <algorithm>
#include <vector>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "ide/GlobalObjects.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/windows/FileKinds.h"
#include "platform/gui/ImageList.h"
#include "ui/CoolDialog.h"

namespace qm {

namespace {

// Guarded pointers, because saving or closing one window may destroy another still in the list.
// Such an entry turns null, so callers test each one before use.
std::vector<QPointer<TEditorWindow>> EditorWindowsFromTheLast(const TMainForm& form) {
  std::vector<QPointer<TEditorWindow>> windows;
  for (QWidget* child : form.EditorWindows())
    if (auto* window = dynamic_cast<TEditorWindow*>(child)) windows.emplace_back(window);
  std::reverse(windows.begin(), windows.end());
  return windows;
}

}  // namespace

namespace {

TPerlModuleManager* PerlModules(TMainForm& form) {
  return form.EditorPlumbing() ? &form.EditorPlumbing()->Modules() : nullptr;
}

}  // namespace

TModuleManager* TMainFormProjectShell::Modules() { return PerlModules(form_); }

TDocumentType* TMainFormProjectShell::FileType() {
  TPerlModuleManager* modules = PerlModules(form_);
  return modules ? modules->FileDocumentType() : nullptr;
}

bool TMainFormProjectShell::AnyPageModified() {
  for (const QPointer<TEditorWindow>& window : EditorWindowsFromTheLast(form_))
    if (window && window->AnyModified()) return true;
  return false;
}

// Stops at the first window that does not save; those handled before it stay saved. With no editor
// windows the result is true.
bool TMainFormProjectShell::SaveAllPages() {
  for (const QPointer<TEditorWindow>& window : EditorWindowsFromTheLast(form_))
    if (window && !window->SaveAll()) return false;
  return true;
}

bool TMainFormProjectShell::CloseAllChildren(bool withoutQuestions) {
  QMdiArea* area = form_.MDIArea();
  if (!area) return true;
  std::vector<QPointer<QMdiSubWindow>> frames;
  for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder)) frames.emplace_back(frame);
  std::reverse(frames.begin(), frames.end());
  // Both flags must be set before the first close, since pages read them while their window is
  // closing.
  form_.ClosingAll = true;
  form_.CloseWithoutQuestions = withoutQuestions;
  bool allClosed = true;
  for (const QPointer<QMdiSubWindow>& frame : frames) {
    if (!frame) continue;
    // A window that refuses (an output page still receiving) ends the walk: no waiting for it.
    if (!frame->close() || !form_.ClosingAll) {
      allClosed = false;
      break;
    }
  }
  // Reset after a full walk and a broken one alike, so that a later close of a single window asks
  // its questions again.
  form_.ClosingAll = false;
  form_.CloseWithoutQuestions = false;
  return allClosed;
}

// The name passed in is the dialog's suggestion, and is replaced only when a non-empty name is
// accepted.
bool TMainFormProjectShell::ChooseProjectFileName(const std::string& title, std::string& fileName) {
  TCoolSaveDialog& dialog = form_.CoolSaveDialog1();
  dialog.SetTitle(title);
  dialog.SetInitialDir(IDEConfig ? IDEConfig->LastDirectory : std::string());
  dialog.SetFileName(fileName);
  dialog.SetDefaultExt("qnp");
  if (!dialog.Execute() || dialog.FileName().empty()) return false;
  fileName = dialog.FileName();
  return true;
}

void TMainFormProjectShell::OpenFile(const std::string& fileName, TCharCode code, bool writeProtect) {
  if (IsHtmlFileName(fileName) && form_.Links().CgiRun) {
    form_.Links().CgiRun->OpenHtmlFile(fileName);
    return;
  }
  TPerlModuleManager* modules = PerlModules(form_);
  if (!modules) return;
  TBaseEditorFrame* page = modules->FindFile(fileName);
  // A file already open keeps its page, and the code and write protection asked for are then
  // ignored.
  if (!page) page = modules->OpenFile(fileName, code, writeProtect);
  if (!page) return;
  TEditorWindow* window = page->Window();
  if (auto* host = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr) {
    if (host->isMinimized()) host->showNormal();
    // Qt's current subwindow stays set while the application is inactive, unlike the active one,
    // so a frame already in front is not activated again.
    if (QMdiArea* area = form_.MDIArea(); area && area->currentSubWindow() != host) area->setActiveSubWindow(host);
  }
  page->ShowPage(true);
}

void TMainFormProjectShell::RefreshEditorImages() {
  for (const QPointer<TEditorWindow>& window : EditorWindowsFromTheLast(form_))
    if (window) window->UpdateTabImages();
}

QIcon TMainFormProjectShell::FileIcon(int32_t imageIndex) { return form_.MasterImageList().Icon(imageIndex); }

TActionList* TMainFormProjectShell::MainActionList() { return &form_.ActionList1(); }

}  // namespace qm
