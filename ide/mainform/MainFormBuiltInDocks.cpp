// The tool windows' built-in places on a first start (no bar has a stored layout): docked where
// they leave the pages most of the window. The window bar runs one row high along the top, the
// code explorer stands over the project on the left, and the lists share the bottom.
#include <algorithm>
#include <iterator>

#include <QGuiApplication>
#include <QScreen>

#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/windows/WinBarWindow.h"
#include "ui/BaseToolWindow.h"
#include "ui/CoolDockBar.h"
#include "ui/CoolDockManager.h"
#include "ui/WindowBar.h"

namespace qm {

namespace {

constexpr int kTopBar = 0;
constexpr int kBottomBar = 1;
constexpr int kLeftBar = 2;

// Each window goes after those already in its bar: below them on the left, right of them at
// the bottom. Share weighs its part of the bottom bar's width.
struct TBuiltInPlace {
  TToolWindowKind Kind;
  int Bar;
  TAlign Side;
  int Share;
};
constexpr TBuiltInPlace kBuiltInPlaces[] = {
    {TToolWindowKind::WindowBar, kTopBar, TAlign::Right, 1},
    {TToolWindowKind::CodeExplorer, kLeftBar, TAlign::Bottom, 1},
    {TToolWindowKind::Project, kLeftBar, TAlign::Bottom, 1},
    // Messages name a file and a line before their text: they get the widest share.
    {TToolWindowKind::Messages, kBottomBar, TAlign::Right, 2},
    {TToolWindowKind::Watches, kBottomBar, TAlign::Right, 1},
    {TToolWindowKind::Breakpoints, kBottomBar, TAlign::Right, 1},
    {TToolWindowKind::CGIQueue, kBottomBar, TAlign::Right, 1},
};

// The left bar's width, and the part of the window's extent that neither the left nor the
// bottom bar exceeds.
constexpr int kLeftBarWidth = 224;
constexpr int kMostBarPart = 4;

const TBuiltInPlace* BuiltInPlace(TToolWindowKind kind) {
  const auto place = std::find_if(std::begin(kBuiltInPlaces), std::end(kBuiltInPlaces),
                                  [kind](const TBuiltInPlace& entry) { return entry.Kind == kind; });
  return place == std::end(kBuiltInPlaces) ? nullptr : &*place;
}

int ShareOf(const TDockControl* control, const TMainForm& main) {
  for (const TBuiltInPlace& place : kBuiltInPlaces)
    if (main.ToolWindow(place.Kind) == control) return place.Share;
  return 1;
}

// Sets the splitters of a bar's row or stack so that its windows share the extent it will have
// by their weights.
void ShareOut(TCoolDockBar& bar, int extent, const TMainForm& main) {
  TCoolDockTree& tree = bar.Manager().Tree();
  TCoolDockFrame* root = tree.Root();
  if (!root || root->IsLeaf()) return;
  int total = 0;
  for (const auto& child : root->Children) total += ShareOf(child->Control, main);
  const int gap = tree.SplitterWidth;
  int before = 0;
  for (const auto& child : root->Children) {
    if (before > 0) child->Size = static_cast<int>(static_cast<long long>(before) * (extent + gap) / total) - gap;
    before += ShareOf(child->Control, main);
  }
  bar.Manager().ResetBounds(true);
}

}  // namespace

// Docked while hidden, then shown: no floating window flashes up on the way.
bool TMainForm::DockInBuiltInPlace(TToolWindowKind kind, TBaseToolWindow& window) {
  const TBuiltInPlace* place = BuiltInPlace(kind);
  if (!place || !window.Dockable() || !window.ToolView()) return false;
  TCoolDockBar* bar = coolDockBars_[static_cast<size_t>(place->Bar)];
  window.hide();
  if (!window.ManualDock(bar, nullptr, place->Side)) return false;
  window.show();
  return true;
}

QSize TMainForm::ShownClientSize() const {
  QSize client = contentsRect().size();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (isMaximized() && screen) {
    // The window manager may not have maximised it yet: the work area less the frame it has.
    const QSize frame = frameGeometry().size() - geometry().size();
    client = client.expandedTo(screen->availableGeometry().size() - frame);
  }
  return client;
}

// The top bar one window-bar row high, the left bar kLeftBarWidth wide and the bottom bar as
// high as the message window likes to be docked, neither side bar more than a quarter of the
// window; then the windows share their bars by their weights.
void TMainForm::SizeBuiltInDockBars() {
  const QSize client = ShownClientSize();
  TCoolDockBar& top = *coolDockBars_[kTopBar];
  if (auto* winBar = dynamic_cast<TWinBarWindow*>(ToolWindow(TToolWindowKind::WindowBar)); winBar && top.AnyClientShown())
    top.SetThickness(winBar->MDIWindowBar1().TabHeight() + 4 + top.SplitBarWidth());
  TCoolDockBar& left = *coolDockBars_[kLeftBar];
  if (left.AnyClientShown()) left.SetThickness(std::min(kLeftBarWidth, client.width() / kMostBarPart));
  TCoolDockBar& bottom = *coolDockBars_[kBottomBar];
  if (bottom.AnyClientShown()) {
    const TBaseToolWindow* messages = ToolWindow(TToolWindowKind::Messages);
    const int height = (messages ? messages->TBDockHeight() : 160) + bottom.SplitBarWidth();
    bottom.SetThickness(std::min(height, client.height() / kMostBarPart));
  }
  // Measured on the extent the bars will have: a window on its way to maximised is still small.
  const QSize growth = client - contentsRect().size();
  if (left.AnyClientShown()) ShareOut(left, left.DockClientRect().height() + growth.height(), *this);
  if (bottom.AnyClientShown()) ShareOut(bottom, bottom.DockClientRect().width() + growth.width(), *this);
}

}  // namespace qm
