// The commands' shared walks over the MDI children and their editor pages.
#include "ide/commands/PageHelpers.h"

#include <algorithm>
#include <vector>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/windows/FileKinds.h"

namespace qm {
namespace {

// The editor windows, last first.
std::vector<TEditorWindow*> EditorWindowsFromTheLast() {
  std::vector<TEditorWindow*> windows;
  if (!MainForm) return windows;
  for (QWidget* child : MainForm->EditorWindows())
    if (auto* window = dynamic_cast<TEditorWindow*>(child)) windows.push_back(window);
  std::reverse(windows.begin(), windows.end());
  return windows;
}

}  // namespace

QWidget* ActiveMDIChild() {
  QMdiArea* area = MainForm ? MainForm->MDIArea() : nullptr;
  QMdiSubWindow* frame = area ? area->currentSubWindow() : nullptr;
  return frame ? frame->widget() : nullptr;
}

TEditorWindow* ActiveEditorWindow() {
  auto* window = dynamic_cast<TEditorWindow*>(ActiveMDIChild());
  // A window that lost its last page waits to be deleted; it has nothing to work on.
  return window && !window->Released() ? window : nullptr;
}

bool AnyPageModified() {
  const std::vector<TEditorWindow*> windows = EditorWindowsFromTheLast();
  return std::any_of(windows.begin(), windows.end(), [](TEditorWindow* window) { return window->AnyModified(); });
}

bool SaveAllPages() {
  // Guarded: a save never takes a page or window away, but the questions it asks run events.
  std::vector<QPointer<TEditorWindow>> windows;
  for (TEditorWindow* window : EditorWindowsFromTheLast()) windows.emplace_back(window);
  for (const QPointer<TEditorWindow>& window : windows)
    if (window && !window->SaveAll()) return false;
  return true;
}

TBaseEditorFrame* OpenOneFile(const std::string& fileName, TCharCode code) {
  if (!MainForm) return nullptr;
  if (IsHtmlFileName(fileName) && MainForm->Links().CgiRun) {
    MainForm->Links().CgiRun->OpenHtmlFile(fileName);
    return nullptr;
  }
  TEditorPlumbing* plumbing = MainForm->EditorPlumbing();
  TBaseEditorFrame* page = plumbing ? plumbing->Modules().OpenFile(fileName, code) : nullptr;
  if (!page) return nullptr;
  // A file open already may sit in a window behind the others.
  TEditorWindow* window = page->Window();
  if (auto* host = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr)
    if (QMdiArea* area = MainForm->MDIArea(); area && area->currentSubWindow() != host) area->setActiveSubWindow(host);
  page->ShowPage(true);
  // Also while the main window is not active yet, as just after the open dialog: the editor has
  // the focus once the window is, and its MDI child with it.
  page->MOXWindowEx1().FocusActivePane();
  return page;
}

bool CloseAllMDIChildren() {
  QMdiArea* area = MainForm ? MainForm->MDIArea() : nullptr;
  if (!area) return true;
  std::vector<QPointer<QMdiSubWindow>> frames;
  for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder)) frames.emplace_back(frame);
  std::reverse(frames.begin(), frames.end());
  MainForm->ClosingAll = true;
  bool allClosed = true;
  for (const QPointer<QMdiSubWindow>& frame : frames) {
    if (!frame) continue;
    // A window that refuses clears the flag itself; its answer alone ends the walk as well.
    if (!frame->close() || !MainForm->ClosingAll) {
      allClosed = false;
      break;
    }
  }
  MainForm->ClosingAll = false;
  return allClosed;
}

}  // namespace qm
