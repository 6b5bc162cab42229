// The window bar's tool window.
#include "ide/windows/WinBarWindow.h"

#include <array>
#include <span>

#include <QContextMenuEvent>
#include <QResizeEvent>

#include "ide/actions/ActionCreation.h"
#include "ide/actions/MenuFile.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/PopupMenu.h"
#include "ui/AlignedDockSite.h"
#include "ui/BaseToolWindow.h"
#include "ui/LtAction.h"
#include "ui/WindowBar.h"

namespace qm {

namespace {

constexpr char kCategory[] = "WinBar";

// Set by the first window constructed while it is null, and cleared only by that same window's
// destructor. A second window made meanwhile neither replaces it nor takes its place when the
// first one goes.
TWinBarWindow* winBarWindow = nullptr;

}  // namespace

TWinBarWindow* WinBarToolWindow() { return winBarWindow; }

TWinBarWindow::TWinBarWindow(TComponent* owner)
    : TBaseToolWindow(owner), bar_(new TMDIWindowBar(this)), actions_(new TActionList(this)),
      popupMenu_(new TPopupMenu(this)) {
  bar_->setObjectName("MDIWindowBar1");
  bar_->move(0, 0);
  // The current action list is shared state. It points at this window's list only while the action
  // is created and is then put back, so code that runs later does not find this list as the
  // current one.
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  CreateEventAction("ToolWindow_ToggleDock", "ドッキング可能(&X)", "ドッキング可能状態を切り替えます", kCategory,
                    E::Of<&TBaseToolWindow::ToggleDockExecute>(this), E::Of<&TBaseToolWindow::ToggleDockUpdate>(this));
  SetCurrentActionList(previous);
  const std::array<TActionList*, 1> lists{actions_};
  // Loaded after the action exists, with this window's list as the only one handed over.
  LoadMenuFileEx(popupMenu_->Items(), "WinBar.mcf", std::span<TActionList* const>(lists));
  FitBar();
  if (!winBarWindow) winBarWindow = this;
}

TWinBarWindow::~TWinBarWindow() {
  if (winBarWindow == this) winBarWindow = nullptr;
}

void TWinBarWindow::SetMDIForm(QMdiArea* area) { bar_->SetMDIForm(area); }

void TWinBarWindow::AddWindow(QWidget* window) {
  bar_->AddWindow(window);
  // The active tab is brought up to date before the fit, so the bar is laid out with its new
  // button already in place.
  bar_->UpdateActiveTab();
  FitBar();
}

void TWinBarWindow::RemoveWindow(QWidget* window) {
  bar_->RemoveWindow(window);
  FitBar();
}

void TWinBarWindow::UpdateWindow(QWidget* window) { bar_->UpdateWindowCaption(window); }

void TWinBarWindow::FollowAlignment(TAlign align) { SetBarVertical(align == TAlign::Left || align == TAlign::Right); }

void TWinBarWindow::DoDock(TDockControl* site, QRect& rect) {
  TBaseToolWindow::DoDock(site, rect);
  // The cast gives null for a null site as well as for a site of another kind. Both then count as
  // TAlign::None, which lays the bar down.
  const auto* aligned = dynamic_cast<const TAlignedDockSite*>(site);
  FollowAlignment(aligned ? aligned->DockSiteAlign() : TAlign::None);
}

void TWinBarWindow::SetBarVertical(bool vertical) {
  // The direction changes before the fit, because FitBar passes on only the size of the client
  // area.
  bar_->SetVertical(vertical);
  FitBar();
}

void TWinBarWindow::FitBar() {
  const QRect client = contentsRect();
  bar_->move(client.topLeft());
  bar_->FitToSize(client.width(), client.height());
}

void TWinBarWindow::resizeEvent(QResizeEvent* event) {
  TBaseToolWindow::resizeEvent(event);
  FitBar();
}

void TWinBarWindow::contextMenuEvent(QContextMenuEvent* event) {
  popupMenu_->Popup(event->globalPos().x(), event->globalPos().y());
  event->accept();
}

}  // namespace qm
