// The steps of a dock drag.
#include "platform/gui/DockDrag.h"

#include <QApplication>
#include <QWidget>

#include "platform/gui/DockControl.h"
#include "platform/gui/DockPreview.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/DragGuard.h"
#include "platform/gui/ScreenRect.h"

namespace qm {

namespace {

// Finds the dock site for a pointer position and carries a dock drag through to its drop. Begin
// records where the control was grabbed, Over runs for each pointer position and leaves target,
// rectangle and drop state in the drag object, and Finish works from that state, so it must come
// last. Notices run handlers that can destroy controls or end the drag, so the steps look controls
// up again and ask alive before going on.
int Depth(const QWidget* widget) {
  int depth = 0;
  for (; widget; widget = widget->parentWidget()) ++depth;
  return depth;
}

// Tool windows stay above the windows they belong to; the rest of the stacking the program
// cannot know without asking the server, so tool windows simply count as higher.
int WindowLayer(const QWidget* window) { return window->windowType() == Qt::Tool ? 1 : 0; }

// The program's window the point is over (its frame included), leaving out the preview and the
// window the client floats in; null over none. Sites of other windows are hidden by it.
const QWidget* WindowAt(QPoint screenPoint, const QWidget* floatingWindow) {
  const QWidget* found = nullptr;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window == floatingWindow || window == TDockPreview::Window()) continue;
    if (window->windowType() == Qt::Desktop || !window->frameGeometry().contains(screenPoint)) continue;
    // Only a strictly higher layer replaces the window found: with a normal window and two tool
    // windows under the point, the first tool window listed wins.
    if (!found || WindowLayer(window) > WindowLayer(found)) found = window;
  }
  return found;
}

// Compares in fixed order, each field deciding only when those before it tie: a site the pointer
// is over at depth 2 beats a tool window site at depth 9 that only its influence margin reaches.
struct TRank {
  bool over = false;
  bool toolWindow = false;
  int depth = 0;
  bool operator>(const TRank& other) const {
    if (over != other.over) return over;
    if (toolWindow != other.toolWindow) return toolWindow;
    return depth > other.depth;
  }
};

}  // namespace

TDockControl* TDockDrag::FindSite(TDockControl* client, QPoint screenPoint) {
  const QWidget* clientWidget = client ? client->DragWidget() : nullptr;
  if (!clientWidget) return nullptr;
  // The window the client floats in moves with it: it is never where it goes.
  const QWidget* floatingWindow = client->Floating() ? clientWidget->window() : nullptr;
  const QWidget* windowAt = WindowAt(screenPoint, floatingWindow);
  const TDockControlRef clientRef(client);
  TDockControl* best = nullptr;
  TRank bestRank;
  for (TDockControl* site : TDockControl::AllDockSites()) {
    const QWidget* siteWidget = site->DragWidget();
    if (site == client || !siteWidget || !siteWidget->isVisible() || !siteWidget->isEnabled()) continue;
    if (siteWidget == clientWidget || clientWidget->isAncestorOf(siteWidget)) continue;
    if (floatingWindow && siteWidget->window() == floatingWindow) continue;
    if (siteWidget->window() == TDockPreview::Window()) continue;
    // Over none of the program's windows nothing is filtered out, so a site can still be reached
    // through the part of its influence rectangle that sticks out past its window.
    if (windowAt && siteWidget->window() != windowAt) continue;
    QRect influence = ScreenRect(siteWidget);
    bool canDock = true;
    const TDockControlRef siteRef(site);
    DragGuarded("site info", [&] { site->GetSiteInfo(client, influence, screenPoint, canDock); });
    // The site's handler may have destroyed the client, and the remaining sites must not be asked
    // about it.
    if (!clientRef.Get()) return nullptr;
    if (!siteRef.Get() || !canDock || !influence.contains(screenPoint)) continue;
    TRank rank;
    // Measured on the site itself, not on the influence rectangle: 5 pixels inside one of two
    // adjoining sites both influences hold the point, but only one site is over it.
    rank.over = ScreenRect(siteWidget).contains(screenPoint);
    rank.toolWindow = WindowLayer(siteWidget->window()) > 0;
    rank.depth = Depth(siteWidget);
    // Equal ranks keep the earlier site, which is the one created first.
    if (!best || rank > bestRank) {
      best = site;
      bestRank = rank;
    }
  }
  return best;
}

void TDockDrag::Begin(TDragDockObject* object, QPoint screenPoint) {
  object->dragPos_ = screenPoint;
  const TDockControl* control = object->Control();
  const QWidget* widget = control ? control->DragWidget() : nullptr;
  // With the pointer at (130, 215) and the widget's origin at (100, 200) on the screen, the offset
  // is (30, 15).
  if (widget) object->grabOffset_ = screenPoint - widget->mapToGlobal(QPoint(0, 0));
}

bool TDockDrag::Over(TDragDockObject* object, QPoint screenPoint, const std::function<bool()>& alive) {
  object->dragPos_ = screenPoint;
  TDockControl* client = object->Control();
  TDockControl* site = client ? FindSite(client, screenPoint) : nullptr;
  // FindSite raises site-info handlers, so the object is not touched again until alive confirms
  // the drag.
  if (!alive()) return false;
  if (TDockControl* old = object->TargetSite(); site != old) {
    if (old) {
      DragGuarded("dock leave", [&] {
        old->DoDockOver(object, old->DragWidget()->mapFromGlobal(screenPoint), TDragState::Leave);
      });
      if (!alive()) return false;
    }
    // Both references move together, and before the enter notice, so its handler already finds the
    // new site as target.
    object->target_ = TDockControlRef(site);
    object->dragTarget_ = TDragControlRef(site);
    if (site) {
      DragGuarded("dock enter", [&] {
        site->DoDockOver(object, site->DragWidget()->mapFromGlobal(screenPoint), TDragState::Enter);
      });
      if (!alive()) return false;
    }
  }
  bool accepted = false;
  // Read again because the enter handler may have destroyed the site; only the answer to the move
  // notice decides acceptance.
  if (TDockControl* over = object->TargetSite()) {
    object->dragTargetPos_ = over->DragWidget()->mapFromGlobal(screenPoint);
    DragGuarded("dock over", [&] { accepted = over->DoDockOver(object, object->dragTargetPos_, TDragState::Move); });
    if (!alive()) return false;
  }
  object->Floating = !accepted;
  // A refusing site may already have filled these in while working out its rectangle.
  if (!accepted) {
    object->DropOnControl = nullptr;
    object->DropAlign = TAlign::None;
    object->DockRect = object->FloatingRect(screenPoint);
  }
  if (accepted || object->FloatsWhenDropped())
    TDockPreview::Show(object->DockRect, object->Floating);
  else
    TDockPreview::Hide();
  return accepted;
}

void TDockDrag::Finish(TDragDockObject* object, QPoint screenPoint, bool dropped, bool accepted) {
  TDockPreview::Hide();
  object->dragPos_ = screenPoint;
  object->cancelling_ = !dropped;
  QPoint point = screenPoint;
  if (TDockControl* site = object->TargetSite()) {
    point = site->DragWidget()->mapFromGlobal(screenPoint);
    DragGuarded("dock leave", [&] { site->DoDockOver(object, point, TDragState::Leave); });
  }
  TDockControl* endSite = nullptr;
  if (dropped && object->Control()) {
    // The leave notice did not clear the target, so the drop still finds it unless a handler
    // destroyed it.
    if (TDockControl* site = accepted ? object->TargetSite() : nullptr) {
      object->dropped_ = true;
      DragGuarded("dock drop", [&] { site->DockDrop(object, point); });
      TDockControl* client = object->Control();
      // Success is judged by where the client ended up. Without the target check, a vanished site
      // and an undocked client would compare null with null and pass.
      if (client && object->TargetSite() && client->HostDockSite() == object->TargetSite()) endSite = site;
    } else if (!accepted && object->FloatsWhenDropped()) {
      DragGuarded("float", [&] { object->Control()->ManualFloat(object->DockRect); });
      // Null when the control floats as its own window, so the end notice then names no site.
      if (TDockControl* client = object->Control(); client && client->Floating()) endSite = client->HostDockSite();
    }
  }
  object->endSite_ = TDockControlRef(endSite);
  if (!endSite)
    if (TDockControl* client = object->Control()) point = client->DragWidget()->mapFromGlobal(screenPoint);
  DragGuarded("end dock", [&] { object->Finished(endSite, point, endSite != nullptr); });
}

}  // namespace qm
