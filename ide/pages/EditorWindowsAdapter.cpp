// The main window's reach into the editor windows.
#include "ide/pages/EditorWindowsAdapter.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "ide/pages/PageModules.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/windows/FitToMDIClient.h"

namespace qm {
namespace {

// Lets the main window work on editor windows that it holds as plain widgets. Calls given a widget
// cast it to an editor window and do nothing when it is another kind of child, then pass the
// request to the window or its pages. Calls given a file name go to the module manager, which
// returns the page if there is one. The line tracking calls take their pages from the same
// manager, so they reach source pages whichever window these are in.
TEditorWindow* EditorWindowOf(QWidget* widget) { return dynamic_cast<TEditorWindow*>(widget); }

}  // namespace

TEditorWindowsAdapter::TEditorWindowsAdapter(QMdiArea* area, TPerlModuleManager* modules)
    : area_(area), modules_(modules) {}

bool TEditorWindowsAdapter::IsEditorWindow(const QWidget* child) const {
  return dynamic_cast<const TEditorWindow*>(child) != nullptr;
}

bool TEditorWindowsAdapter::IsOutputWindow(const QWidget* child) const {
  const auto* window = dynamic_cast<const TEditorWindow*>(child);
  if (!window) return false;
  // The designated window counts even when other pages were added to it.
  if (window == OutputWindow()) return true;
  // An empty window would pass the loop below without a single check, so it is turned away first.
  if (window->PageCount() == 0) return false;
  for (int i = 0; i < window->PageCount(); ++i)
    if (!dynamic_cast<const TLogFrame*>(window->Pages(i))) return false;
  return true;
}

QWidget* TEditorWindowsAdapter::ClosingEditorWindow() const { return TEditorWindow::ClosingWindow(); }

QWidget* TEditorWindowsAdapter::NewEditorWindow(TComponent* owner, int32_t tag) {
  auto* window = new TEditorWindow(owner);
  window->SetTag(tag);
  window->AfterConstruction();
  // The pointer is also null once the area has been destroyed; the window then opens on its own,
  // with no host to place.
  if (!area_) {
    window->show();
    return window;
  }
  QMdiSubWindow* host = area_->addSubWindow(window);
  QRect stored;
  TPageModules* modules = PageModules();
  // The checks run left to right, so the rectangle is asked for only when the option is on. When
  // none is found for the tag, the choice falls to the branches below.
  const bool restore = EnvironmentOption && EnvironmentOption->RestoreWindow && modules &&
                       modules->StoredWindowRect(tag, stored);
  if (restore) {
    host->setGeometry(stored);
    KeepInsideMDIArea(*host, area_->viewport()->size());
  } else if (EnvironmentOption && EnvironmentOption->MaxSizeWindow) {
    host->setGeometry(QRect(QPoint(0, 0), area_->viewport()->size()));
  } else {
    // Where the area puts a new window, two thirds of its size: the window's own hint is only
    // its empty tab strip.
    const QSize area = area_->viewport()->size();
    // An area of 1200 by 900 gives 800 by 600. One of 400 by 300 would give 266 by 200, so the
    // minimum of 320 by 240 applies. That minimum can exceed a very small area, hence the call
    // after it.
    host->resize(std::max(area.width() * 2 / 3, 320), std::max(area.height() * 2 / 3, 240));
    KeepInsideMDIArea(*host, area);
  }
  window->show();
  return window;
}

void TEditorWindowsAdapter::OpenFiles(const std::vector<std::string>& names) {
  for (const std::string& name : names) OpenFile(name, TCharCode::ccUnknown);
}

void TEditorWindowsAdapter::OpenFile(const std::string& name, TCharCode code) {
  if (!modules_) return;
  if (TBaseEditorFrame* page = modules_->OpenFile(name, code)) page->ShowPage(true);
}

void TEditorWindowsAdapter::CheckOutsideChanges(QWidget* editorWindow) {
  if (TEditorWindow* window = EditorWindowOf(editorWindow)) window->CheckChangedOutside();
}

void TEditorWindowsAdapter::ApplyEnvironment(QWidget* editorWindow) {
  if (TEditorWindow* window = EditorWindowOf(editorWindow)) window->ApplyEnvironmentAll();
}

void TEditorWindowsAdapter::ApplyKeyMap(QWidget* editorWindow, const TKeyControler& keys) {
  if (TEditorWindow* window = EditorWindowOf(editorWindow))
    for (int i = 0; i < window->PageCount(); ++i) window->Pages(i)->MOXWindowEx1().Config().Kernel().SetKeyMap(keys);
}

void TEditorWindowsAdapter::UpdateStatus(QWidget* editorWindow, TEditorStatusBar& bar) {
  if (TEditorWindow* window = EditorWindowOf(editorWindow))
    if (TBaseEditorFrame* page = window->ActiveFrame()) page->ShowStatus(bar);
}

void TEditorWindowsAdapter::FocusEditor(QWidget* editorWindow) {
  if (TEditorWindow* window = EditorWindowOf(editorWindow))
    if (TBaseEditorFrame* page = window->ActiveFrame()) page->FocusEditor();
}

std::vector<TEditorFrame*> TEditorWindowsAdapter::SourcePages() const {
  std::vector<TEditorFrame*> pages;
  if (!modules_) return pages;
  for (int32_t i = 0; i < modules_->ModuleCount(); ++i)
    if (auto* page = dynamic_cast<TEditorFrame*>(modules_->Modules(i))) pages.push_back(page);
  return pages;
}

void TEditorWindowsAdapter::StartLineTracking() {
  for (TEditorFrame* page : SourcePages()) page->BeginLineTracking();
}

void TEditorWindowsAdapter::EndLineTracking() {
  for (TEditorFrame* page : SourcePages()) page->EndLineTracking();
}

bool TEditorWindowsAdapter::ShowExecutionLine(const std::string& fileName, int32_t line) {
  // Opens the file when it is not open yet, so that a stop in it can be shown; a page of another
  // kind counts as none.
  auto* page = modules_ ? dynamic_cast<TEditorFrame*>(modules_->FindOrOpenFile(fileName)) : nullptr;
  if (!page) return false;
  TEditorFrame::ShowDebugLine(page, line);
  return true;
}

void TEditorWindowsAdapter::ClearExecutionLine() { TEditorFrame::ClearDebugLine(); }

void TEditorWindowsAdapter::MarkLoaded(const std::string& fileName) {
  // Only looks the file up, without opening it. Tracking begins here as well because a page opened
  // after StartLineTracking was not in its pass.
  if (auto* page = modules_ ? dynamic_cast<TEditorFrame*>(modules_->FindFile(fileName)) : nullptr) {
    page->SetScriptLoaded(true);
    page->BeginLineTracking();
  }
}
bool TEditorWindowsAdapter::PageCharCode(const std::string& fileName, TCharCode& code) const {
  TBaseEditorFrame* page = modules_ ? modules_->FindFile(fileName) : nullptr;
  // The caller's code is left untouched when there is no page.
  if (!page) return false;
  code = page->MOXDocManager1().CharCode();
  return true;
}

}  // namespace qm
