/*
 * Hosts the three setting editors under one tab strip and keeps a single window reachable through
 * the global InOptWindow. The tab index picks the frame that ShowFrame makes visible, while
 * layout, the column split and EndEdit go to all three frames, hidden ones included. Make builds
 * the window and places it from ChildWindowOption, and StoreBounds writes the place back on
 * closing or when the pending-edit writer runs. PlugInOptWindow registers the callbacks through
 * which other code reopens the window or collects its edits.
 */
#include "ide/runset/InOptWindow.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>

#include "ide/GlobalObjects.h"
#include "ide/runset/CGIParamFrame.h"
#include "ide/runset/CookieFrame.h"
#include "ide/runset/EnvFrame.h"
#include "ide/runset/SettingWindowPlacement.h"
#include "resources/RunSettingTexts.h"
#include "ui/FakeTab.h"
#include "ui/MDIFrame.h"
#include "ui/StationForm.h"
#include "ui/WindowLifeMessages.h"

namespace qm {

TInOptWindow* InOptWindow = nullptr;

namespace {

}  // namespace

// The three stores are dereferenced here, so they must exist before the window is made. Members
// are initialised in declaration order, so frames_ has to stay declared after the frame pointers
// it copies.
TInOptWindow::TInOptWindow(TComponent* owner, QWidget* parent)
    : TBaseMDIChildForm(owner, parent),
      fakeTab1_(new TFakeTab(this)),
      paramFrame_(new TCGIParamFrame(this, *CGIParams)),
      envFrame_(new TEnvFrame(this, *EnvVariables)),
      cookieFrame_(new TCookieFrame(this, *CookieList)),
      frames_{paramFrame_, envFrame_, cookieFrame_} {
  setObjectName("InOptWindow");
  SetCaption(QString::fromUtf8(kTextRunSettingsCaption));
  fakeTab1_->setObjectName("FakeTab1");
  fakeTab1_->SetTabPosition(TTabPosition::Top);
  fakeTab1_->SetTabs({kTextCGIParamTab, kTextEnvVarTab, kTextCookieTab});
  for (TPropListFrame* frame : frames_) {
    // An explicit hide keeps a child hidden when its parent is shown; ShowFrame then brings up one
    // frame.
    frame->hide();
    frame->OnSpliterChanged = [this](TPropListFrame& moved) { FrameSpliterChanged(moved); };
  }
  // Set before OnChange is assigned, so choosing the first tab here cannot move the focus.
  fakeTab1_->SetTabIndex(kParamPage);
  fakeTab1_->OnChange = [this](TCustomFakeTab&) { ShowFrame(true); };
  resize(420, 300);
  // Qt holds back the resize event of a window not yet shown, so the frames are laid out by hand.
  LayOut();
  ShowFrame(false);
  // Only the first window takes the global, and the destructor clears it only for the window that
  // holds it.
  if (!InOptWindow) InOptWindow = this;
}

TInOptWindow::~TInOptWindow() {
  if (InOptWindow == this) InOptWindow = nullptr;
}

TInOptWindow* TInOptWindow::Make(TComponent* owner) {
  auto* window = new TInOptWindow(owner);
  window->AfterConstruction();
  // Stays a null rectangle when there is no ChildWindowOption.
  QRect stored;
  if (ChildWindowOption)
    stored = QRect(ChildWindowOption->InOptWindowLeft, ChildWindowOption->InOptWindowTop,
                   ChildWindowOption->InOptWindowWidth, ChildWindowOption->InOptWindowHeight);
  OpenInMDIArea(window, stored, QSize(420, 300));
  return window;
}

void TInOptWindow::LayOut() {
  const int stripHeight = fakeTab1_->sizeHint().height();
  fakeTab1_->setGeometry(0, 0, width(), stripHeight);
  // In a window lower than the strip the page height stops at 0: height 20 with a strip of 24
  // gives 0, not -4.
  const QRect page(0, stripHeight, width(), std::max(height() - stripHeight, 0));
  // Every frame keeps the page's size, so that a hidden list holds the shared split too.
  for (TPropListFrame* frame : frames_) frame->setGeometry(page);
}

void TInOptWindow::resizeEvent(QResizeEvent* event) {
  TBaseMDIChildForm::resizeEvent(event);
  LayOut();
}

void TInOptWindow::ShowFrame(bool focus) {
  // Keeps the array access in range: -1 becomes 0, and 3 becomes 2.
  const int index = std::clamp(fakeTab1_->TabIndex(), 0, static_cast<int>(frames_.size()) - 1);
  TPropListFrame* frame = frames_[static_cast<size_t>(index)];
  if (frame != shownFrame_) {
    frame->show();
    if (shownFrame_) shownFrame_->hide();
    shownFrame_ = frame;
  }
  if (focus) frame->TakeFocus();
}

void TInOptWindow::ShowTab(int index, bool focus) {
  if (fakeTab1_->TabIndex() != index) {
    fakeTab1_->SetTabIndex(index);
    ShowFrame(focus);
  } else if (focus) {
    ShowFrame(true);
  }
  // Inside an MDI area the subwindow is what gets restored and activated; without one the window
  // itself is.
  if (QMdiSubWindow* host = MDIHostOf(*this)) {
    if (host->isMinimized()) host->showNormal();
    if (QMdiArea* area = host->mdiArea()) area->setActiveSubWindow(host);
  } else {
    if (isMinimized()) showNormal();
    raise();
  }
}

void TInOptWindow::EndEdit() {
  for (TPropListFrame* frame : frames_) frame->EndEdit();
}

void TInOptWindow::FrameSpliterChanged(TPropListFrame& frame) {
  for (TPropListFrame* other : frames_)
    if (other != &frame) other->SetSpliter(frame.Spliter());
}

void TInOptWindow::StoreBounds() const {
  if (!ChildWindowOption) return;
  // The subwindow is measured when there is one, because the window's own geometry is then
  // relative to that host.
  const QWidget* placed = MDIHostOf(*this) ? static_cast<const QWidget*>(MDIHostOf(*this)) : this;
  // A maximised or minimised window keeps the place it had before.
  if (placed->isMaximized() || placed->isMinimized()) return;
  const QRect bounds = placed->geometry();
  ChildWindowOption->InOptWindowLeft = bounds.left();
  ChildWindowOption->InOptWindowTop = bounds.top();
  ChildWindowOption->InOptWindowWidth = bounds.width();
  ChildWindowOption->InOptWindowHeight = bounds.height();
}

void TInOptWindow::DoClose(TCloseAction& action) {
  TBaseMDIChildForm::DoClose(action);
  // Edits and bounds are taken while the frames and the host still exist, so both steps must
  // precede FreeWithMDIHost.
  EndEdit();
  StoreBounds();
  FreeWithMDIHost(*this, action);
  // After the release only the pointer is compared and no member is touched. With the global
  // cleared, the next ShowInOptWindow makes a new window.
  if (InOptWindow == this) InOptWindow = nullptr;
}

void ShowInOptWindow(TComponent* owner, int page) {
  // The constructor sets InOptWindow, so Make's result is not needed here.
  if (!InOptWindow) TInOptWindow::Make(owner);
  if (InOptWindow) InOptWindow->ShowTab(page, true);
}

void EndInOptWindowEdit() {
  if (InOptWindow) InOptWindow->EndEdit();
}

void PlugInOptWindow(TComponent* owner) {
  if (ChildWindowOption) {
    ChildWindowOption->InOptWindow.Exists = [] { return InOptWindow != nullptr; };
    // The owner may go before the store does.
    const QPointer<QObject> alive(dynamic_cast<QObject*>(owner));
    // An owner that is no QObject leaves alive null, and then nothing is created.
    ChildWindowOption->InOptWindow.Create = [owner, alive] {
      if (alive) TInOptWindow::Make(owner);
    };
  }
  // Looks the window up at each call, so it can be registered before any window exists and outlast
  // each one.
  SetPendingEditWriter([] {
    if (!InOptWindow) return;
    InOptWindow->EndEdit();
    InOptWindow->StoreBounds();
  });
}

}  // namespace qm
