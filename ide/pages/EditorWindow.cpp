// The editor window: its pages and tabs, closing, outside changes and tab drags.
#include "ide/pages/EditorWindow.h"

#include <algorithm>
#include <string>

#include <QEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "ide/GlobalObjects.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/PageModules.h"
#include "ide/pages/PageShell.h"
#include "ide/windows/FileKinds.h"
#include "platform/gui/HintInfo.h"
#include "ui/FakeTab.h"

namespace qm {
namespace {

// The name part of a page's file name, for its tab.
std::string TabCaptionOf(const TBaseEditorFrame& page) {
  const std::string name = page.GetFileName();
  // "scripts/run.pl" becomes "run.pl"; a name without a slash is shown whole.
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Set by Release and cleared by the destructor of the same window, so it covers the time between
// hiding a window and its deferred deletion.
TEditorWindow* closingWindow = nullptr;

}  // namespace

TEditorWindow* TEditorWindow::ClosingWindow() { return closingWindow; }

// Climbs the parents, because the strip is a child of its window. A strip that sits in no editor
// window gives null.
TEditorWindow* EditorWindowOfStrip(TCustomFakeTab& strip) {
  for (QWidget* w = strip.parentWidget(); w; w = w->parentWidget())
    if (auto* window = dynamic_cast<TEditorWindow*>(w)) return window;
  return nullptr;
}

TEditorWindow::TEditorWindow(TComponent* owner, QWidget* parent)
    : TBaseMDIChildForm(owner, parent), fakeTab1_(new TFakeTab(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(fakeTab1_);
  auto* client = new QWidget(this);
  stack_ = new QStackedLayout(client);
  layout->addWidget(client, 1);

  fakeTab1_->SetHotTrack(true);
  fakeTab1_->SetTabDrag(true);
  fakeTab1_->SetTabIndex(-1);
  if (TPageShell* shell = PageShell()) fakeTab1_->SetImages(shell->TabImages());
  fakeTab1_->OnChange = [this](TCustomFakeTab& sender) { TabChanged(sender); };
  fakeTab1_->OnGetImageIndex = [this](TCustomFakeTab& sender, int index, int& image) {
    TabImageIndex(sender, index, image);
  };
  fakeTab1_->OnHint = [this](TCustomFakeTab& sender, THintInfo& info, bool& canShow) { TabHint(sender, info, canShow); };
  fakeTab1_->OnTabDragDrop = [this](TCustomFakeTab& sender, int target, TCustomFakeTab& source, int sourceIndex) {
    TabDragDrop(sender, target, source, sourceIndex);
  };
  // Hidden until the first page arrives and UpdateTabBar decides.
  fakeTab1_->setVisible(false);
  // Its MDI frame hands the focus to the first child that takes it from a tab key: the window.
  setFocusPolicy(Qt::TabFocus);
}

TEditorWindow::~TEditorWindow() {
  if (closingWindow == this) closingWindow = nullptr;
  destroying_ = true;
  // The pages leave while the window is still whole.
  while (!pages_.empty()) {
    TBaseEditorFrame* page = pages_.back();
    pages_.pop_back();
    // The page is already out of the list and now loses its window, so its destructor does not
    // find its way back into a window that is being destroyed.
    page->SetWindow(nullptr);
    delete page;
  }
}

// An index out of range gives null, so -1 from a strip without a selected tab needs no check by
// the callers.
TBaseEditorFrame* TEditorWindow::Pages(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int TEditorWindow::IndexOfPage(const TBaseEditorFrame* page) const {
  const auto found = std::find(pages_.begin(), pages_.end(), page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

// Relies on tabs and pages_ having the same order: whatever inserts, moves or removes a page has
// to do the same to its tab.
TBaseEditorFrame* TEditorWindow::ActiveFrame() const { return Pages(fakeTab1_->TabIndex()); }

bool TEditorWindow::ActiveCanSave() const {
  TBaseEditorFrame* page = ActiveFrame();
  return page && page->CanSave();
}

bool TEditorWindow::ActiveCanSaveAs() const {
  TBaseEditorFrame* page = ActiveFrame();
  return page && page->CanSaveAs();
}

// Puts the page into the stack, the list and the strip without bringing it to the front. A page
// from another window is removed there first, which releases that window if it was its last one.
void TEditorWindow::PlacePage(int index, TBaseEditorFrame* page) {
  index = std::clamp(index, 0, PageCount());
  if (TEditorWindow* old = page->Window(); old && old != this) old->RemovePage(page);
  page->SetWindow(this);
  stack_->addWidget(page);
  // Keeps the page shown so far in front until ShowCurrent switches.
  if (currentPage_) stack_->setCurrentWidget(currentPage_);
  // The page enters the list before its tab is made, so a callback from the strip for the new tab
  // finds it.
  pages_.insert(pages_.begin() + index, page);
  UpdateTabBar();
  fakeTab1_->InsertTab(index, TabCaptionOf(*page));
}

void TEditorWindow::AddPage(TBaseEditorFrame* page) {
  // The new page goes to the right of the active one: with tab 1 active it gets index 2, and with
  // none active (-1) it gets 0.
  const int index = fakeTab1_->TabIndex() + 1;
  PlacePage(index, page);
  SelectTab(index);
  ShowPage(page, true);
}

// Selects the tab but does not switch the stack; the caller follows with ShowCurrent, as
// TabDragDrop does. The index is looked up again because PlacePage may have clamped it.
void TEditorWindow::InsertPage(int index, TBaseEditorFrame* page) {
  PlacePage(index, page);
  SelectTab(IndexOfPage(page));
}

// Takes the page out without deleting it, so whoever calls this decides what becomes of it. A
// window left without pages releases itself.
void TEditorWindow::RemovePage(TBaseEditorFrame* page) {
  const int index = IndexOfPage(page);
  if (index < 0) return;
  pages_.erase(pages_.begin() + index);
  page->SetWindow(nullptr);
  stack_->removeWidget(page);
  if (destroying_) return;
  const bool wasCurrent = currentPage_ == page;
  // Forgotten before the strip changes, so that nothing reaches the removed page through it.
  if (wasCurrent) currentPage_ = nullptr;
  fakeTab1_->DeleteTab(index);
  UpdateTabBar();
  if (pages_.empty()) {
    Release();
    return;
  }
  if (!wasCurrent) {
    // Another page stays shown; its tab may have moved.
    SelectTab(IndexOfPage(currentPage_));
    return;
  }
  // The page that moved into the gap is chosen, or the new last one: removing tab 2 of three gives
  // min(2, 1) = 1.
  SelectTab(std::min(index, PageCount() - 1));
  ShowCurrent(true);
}

// Hides the window at once but leaves the deletion to the event loop, since this can run inside a
// call from one of its own widgets. An MDI frame is deleted in the window's place and takes it
// along as its child. Further calls do nothing.
void TEditorWindow::Release() {
  if (released_) return;
  released_ = true;
  closingWindow = this;
  hide();
  QWidget* host = qobject_cast<QMdiSubWindow*>(parentWidget());
  (host ? host : static_cast<QWidget*>(this))->deleteLater();
}

void TEditorWindow::ShowCurrent(bool focus) {
  TBaseEditorFrame* page = ActiveFrame();
  if (!page) return;
  stack_->setCurrentWidget(page);
  // Set before the page is activated, so that code run from there already sees the new current
  // page.
  currentPage_ = page;
  page->UpdateCaption();
  page->Activated();
  page->UpdateStatus();
  if (focus) page->FocusEditor();
}

void TEditorWindow::ShowPage(TBaseEditorFrame* page, bool focus) {
  const int index = IndexOfPage(page);
  if (index < 0) return;
  // A page already in front is not activated again; at most it gets the focus.
  if (page != currentPage_) {
    SelectTab(index);
    ShowCurrent(focus);
  } else if (focus) {
    page->FocusEditor();
  }
}

// The strip lays itself out again after both and re-selects a selected last tab as it does: no
// choice of the user's, which must not bring the window's page up from behind another window.
void TEditorWindow::UpdateTabCaption(TBaseEditorFrame* page) {
  const int index = IndexOfPage(page);
  if (index < 0) return;
  const QScopedValueRollback<bool> quiet(selecting_, true);
  fakeTab1_->SetTabCaption(index, TabCaptionOf(*page));
}

void TEditorWindow::UpdateTabImages() {
  const QScopedValueRollback<bool> quiet(selecting_, true);
  fakeTab1_->UpdateTabs();
}

void TEditorWindow::UpdateTabBar() {
  const bool hideOne = EnvironmentOption && EnvironmentOption->HideTab;
  // Two or more pages always show the strip, a single one does unless the option hides it, and an
  // empty window does not.
  fakeTab1_->setVisible(PageCount() > 1 || (PageCount() == 1 && !hideOne));
}

bool TEditorWindow::AnyModified() const {
  return std::any_of(pages_.begin(), pages_.end(), [](TBaseEditorFrame* page) { return page->IsModified(); });
}

bool TEditorWindow::SaveAll() {
  // A copy: a save may rename a page but never takes one away.
  const std::vector<TBaseEditorFrame*> pages = pages_;
  // Stops at the first page that fails to save; those after it are not tried.
  for (TBaseEditorFrame* page : pages)
    if (!page->Save(true)) return false;
  return true;
}

void TEditorWindow::CheckChangedOutside() {
  // Copied because a check may take pages away. IndexOfPage compares pointers only, so a page that
  // has gone is skipped without being touched.
  const std::vector<TBaseEditorFrame*> pages = pages_;
  for (TBaseEditorFrame* page : pages)
    if (IndexOfPage(page) >= 0) page->CheckChangedOutside();
}

void TEditorWindow::ApplyEnvironmentAll() {
  for (TBaseEditorFrame* page : pages_) page->ApplyEnvironment();
  UpdateTabBar();
}

void TEditorWindow::ReapplyOptionsAll() {
  for (TBaseEditorFrame* page : pages_) page->ReapplyOptions();
}

bool TEditorWindow::CloseQuery() {
  if (!TBaseMDIChildForm::CloseQuery()) return false;
  TPageShell* shell = PageShell();
  const std::vector<TBaseEditorFrame*> pages = pages_;
  // When the shell closes without questions, the pages are not asked to save, but CanClose below
  // still has its say.
  if (!shell || !shell->CloseWithoutQuestions()) {
    for (TBaseEditorFrame* page : pages) {
      if (!page->QuerySave()) {
        // Refusing one page also ends a running close of all windows, not just of this one.
        if (shell) shell->StopClosingAll();
        return false;
      }
    }
  }
  return std::all_of(pages.begin(), pages.end(), [](TBaseEditorFrame* page) { return page->CanClose(); });
}

void TEditorWindow::DoClose(TCloseAction& action) {
  TBaseMDIChildForm::DoClose(action);
  // Replaces whatever the base class chose: a closed editor window is freed.
  action = TCloseAction::Free;
}

void TEditorWindow::changeEvent(QEvent* event) {
  TBaseMDIChildForm::changeEvent(event);
  // Coming back to the window activates its page again, so the code explorer can take up that
  // page's tree.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    if (TBaseEditorFrame* page = currentPage_) page->Activated();
}

void TEditorWindow::focusInEvent(QFocusEvent* event) {
  TBaseMDIChildForm::focusInEvent(event);
  // The window takes the focus merely to pass it on to the editor pane.
  if (currentPage_) currentPage_->MOXWindowEx1().FocusActivePane();
}

// Moves the selection while selecting_ is set, so TabChanged does not take it for the user's
// choice. Callers that also want another page shown must call ShowCurrent themselves.
void TEditorWindow::SelectTab(int index) {
  selecting_ = true;
  fakeTab1_->SetTabIndex(index);
  selecting_ = false;
}

void TEditorWindow::TabChanged(TCustomFakeTab&) {
  // The user chose a tab.
  if (!selecting_) ShowCurrent(true);
}

void TEditorWindow::TabImageIndex(TCustomFakeTab&, int tabIndex, int& imageIndex) {
  TBaseEditorFrame* page = Pages(tabIndex);
  if (!page) return;
  // A page in log mode has the output image, whatever its name says.
  if (page->MOXDocManager1().LogMode()) {
    imageIndex = PageImages().Output;
    return;
  }
  const int32_t kind = FileKindImageIndex(page->GetFileName());
  imageIndex = page->IsWriteProtected() ? WriteProtectedImageIndex(kind) : kind;
}

void TEditorWindow::TabHint(TCustomFakeTab&, THintInfo& info, bool& canShow) {
  TBaseEditorFrame* page = Pages(fakeTab1_->IndexOfTabAt(info.CursorPos.x(), info.CursorPos.y()));
  // A point over no page's tab shows no hint.
  canShow = page != nullptr;
  if (page) info.HintStr = QString::fromStdString(page->GetFileName());
}

void TEditorWindow::TabDragDrop(TCustomFakeTab&, int targetIndex, TCustomFakeTab& source, int sourceIndex) {
  if (&source == fakeTab1_) {
    TBaseEditorFrame* page = Pages(sourceIndex);
    if (!page) return;
    int to = std::clamp(targetIndex, 0, PageCount());
    // Taking the page out shifts the later ones left by one. With pages A B C D, dragging A to
    // target 3 gives to = 2 and the order B C A D; dragging it to target 1 gives 0, and nothing
    // moves.
    if (to > sourceIndex) --to;
    if (to != sourceIndex) {
      pages_.erase(pages_.begin() + sourceIndex);
      pages_.insert(pages_.begin() + to, page);
      fakeTab1_->MoveTab(sourceIndex, to);
    }
    SelectTab(to);
    ShowCurrent(true);
    return;
  }
  TEditorWindow* from = EditorWindowOfStrip(source);
  TBaseEditorFrame* page = from ? from->Pages(sourceIndex) : nullptr;
  if (!page) return;
  // This may release the source window if it loses its last page, so neither it nor its strip is
  // used afterwards.
  from->RemovePage(page);
  InsertPage(std::clamp(targetIndex, 0, PageCount()), page);
  ShowCurrent(true);
}

}  // namespace qm
