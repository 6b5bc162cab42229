// A control that docks, as client and as site.
#include "platform/gui/DockControl.h"

#include <algorithm>
#include <cstdlib>

#include <QWidget>

#include "platform/gui/ActiveWindowKeeper.h"
#include "platform/gui/DockManager.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/FloatHostTracker.h"
#include "platform/gui/ScreenRect.h"

namespace qm {

namespace {

// How far beyond its edges a site still draws a dock drag by default.
constexpr int kInfluenceMargin = 10;

// Holds the living dock controls in order of construction: the constructor adds, the destructor
// removes. Being a local static, the list exists as soon as the first control needs it.
std::vector<TDockControl*>& DockControlRegistry() {
  static std::vector<TDockControl*> all;
  return all;
}

// The edge of rect nearest to point, measured against the rectangle's own width and height.
TAlign NearestEdge(QRect rect, QPoint point) {
  // At least 1, so an empty rectangle causes no division by zero.
  const double width = std::max(1, rect.width());
  const double height = std::max(1, rect.height());
  // For a 200 by 100 rectangle at the origin and the point (40, 30), left is 0.2 and top is 0.3,
  // so Left wins although the top edge is fewer pixels away.
  const double left = (point.x() - rect.left()) / width;
  const double right = (rect.right() - point.x()) / width;
  const double top = (point.y() - rect.top()) / height;
  const double bottom = (rect.bottom() - point.y()) / height;
  const double nearest = std::min({left, right, top, bottom});
  // The exact comparison works because nearest is a copy of one of the four values; ties go to
  // left, then right, then top.
  if (nearest == left) return TAlign::Left;
  if (nearest == right) return TAlign::Right;
  if (nearest == top) return TAlign::Top;
  return TAlign::Bottom;
}

}  // namespace

TDockControl::TDockControl(QWidget* widget) : TDragControl(widget) { DockControlRegistry().push_back(this); }

// The clients are cut loose without any notice, while this control's own host is told through
// LeaveHost. Parts belonging to derived classes are already gone by then.
TDockControl::~TDockControl() {
  std::vector<TDockControl*>& all = DockControlRegistry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // The clients' widgets go with ours; they are simply no longer docked anywhere.
  for (TDockControl* client : clients_) client->host_ = nullptr;
  clients_.clear();
  LeaveHost();
}

// DockSite is read at the time of the call. The result is a copy, so it does not follow controls
// created or destroyed later.
std::vector<TDockControl*> TDockControl::AllDockSites() {
  std::vector<TDockControl*> sites;
  for (TDockControl* control : DockControlRegistry())
    if (control->DockSite) sites.push_back(control);
  return sites;
}

// A docked control floats when its direct host is a float host; an undocked one when its widget is
// a window.
bool TDockControl::Floating() const {
  if (host_) return host_->floatHost_;
  const QWidget* widget = DragWidget();
  return widget && widget->isWindow();
}

QSize TDockControl::FloatingSize() const {
  if (UndockSize.isValid() && !UndockSize.isEmpty()) return UndockSize;
  return DragWidget() ? DragWidget()->size() : QSize();
}

void TDockControl::LeaveHost() {
  TDockControl* host = host_;
  if (!host) return;
  // The link is cleared on both sides before the notice, so that DoRemoveDockClient finds clients_
  // empty once the last client has left, and a nested LeaveHost does nothing.
  host_ = nullptr;
  host->clients_.erase(std::remove(host->clients_.begin(), host->clients_.end(), this), host->clients_.end());
  host->DoRemoveDockClient(this);
}

// Moves this control into a site: ask the old host, let DoDock adjust rect, reparent the widget,
// leave the old host, then join the new one. A false result means the widget was not moved by this
// call.
bool TDockControl::Dock(TDockControl* site, QRect rect, TDockControl* dropControl, TAlign side) {
  QWidget* widget = DragWidget();
  if (!site || site == this || !widget || !site->DragWidget()) return false;
  QWidget* siteWidget = site->DragWidget();
  // A widget cannot be placed inside its own descendant.
  if (widget->isAncestorOf(siteWidget)) return false;
  // The calls below can run handlers that destroy either control, so both are checked again after
  // them.
  const TDockControlRef self(this);
  const TDockControlRef target(site);
  // Permission to undock is asked only when the host changes, not for a move within the same site.
  if (host_ && host_ != site && !host_->DoUnDock(this, site)) return false;
  if (!self.Get() || !target.Get()) return false;
  DoDock(site, rect);
  if (!self.Get() || !target.Get()) return false;
  // setParent hides the widget, so its state is noted first. isHidden is used because isVisible
  // would also be false when just a parent is hidden.
  const bool shown = !widget->isHidden();
  const TActiveWindowKeeper active(*widget);
  // Moved before it leaves: a float host left empty goes, and must not take the widget along.
  if (widget->parentWidget() != siteWidget) widget->setParent(siteWidget);
  widget->setGeometry(rect);
  const bool again = host_ == site;
  // Leaving and rejoining the same float host can empty it for a moment; the flag keeps
  // DoRemoveDockClient from releasing it then.
  site->redocking_ = again;
  LeaveHost();
  site->redocking_ = false;
  // Set after LeaveHost, which clears host_.
  host_ = site;
  site->clients_.push_back(this);
  site->DoAddDockClient(this, rect, dropControl, side);
  if (shown && self.Get()) {
    widget->show();
    active.Restore(*widget);
  }
  return true;
}

// Needs a widget, and must run before LeaveHost, because it reads host_ to choose the owner
// window.
void TDockControl::FloatOnOwn(QRect screenRect) {
  QWidget* widget = DragWidget();
  if (!widget->isWindow()) {
    // A window of its own stays with the window it came from (transient for it), never with
    // a float host, which goes once empty.
    QWidget* owner = widget->window();
    if (host_ && host_->floatHost_) owner = host_->DragWidget()->parentWidget();
    const bool shown = !widget->isHidden();
    widget->setParent(owner, Qt::Tool);
    widget->setGeometry(screenRect);
    if (shown) widget->show();
  } else {
    widget->setGeometry(screenRect);
  }
}

// Docks without the mouse by building the drag object a drop would carry and sending it through
// DoDockClient.
bool TDockControl::ManualDock(TDockControl* site, TDockControl* dropControl, TAlign side) {
  QWidget* widget = DragWidget();
  if (!widget) return false;
  if (!site) return ManualFloat(QRect(widget->mapToGlobal(QPoint(0, 0)), FloatingSize()));
  if (!site->DockSite || !site->DragWidget()) return false;
  TDragDockObject object(this);
  // The object lives on the stack, so it must not free itself.
  object.SetAutoFree(false);
  // DockRect is in screen coordinates. DoDockClient maps it back, so the control lands at the
  // site's (0, 0) in its present size.
  object.DockRect = QRect(site->DragWidget()->mapToGlobal(QPoint(0, 0)), widget->size());
  object.DropOnControl = dropControl;
  object.DropAlign = side;
  object.Floating = false;
  object.target_ = TDockControlRef(site);
  TDockClientNotice notice;
  notice.Source = &object;
  notice.MousePos = QPoint(0, 0);
  const TDockControlRef self(this);
  site->DoDockClient(notice);
  // Handlers may have moved the control on, so the host is checked as well as Handled.
  return notice.Handled && self.Get() && host_ == site;
}

bool TDockControl::ManualFloat(QRect screenRect) {
  QWidget* widget = DragWidget();
  if (!widget) return false;
  const TDockControlRef self(this);
  // Floating alone in a host already: the host moves.
  if (host_ && host_->floatHost_ && host_->clients_.size() == 1) {
    QWidget* hostWidget = host_->DragWidget();
    // With the widget at (4, 24) in its host and a target of (100, 100), the host moves to (96,
    // 76). The sizes stay as they are and no handler is asked.
    hostWidget->move(screenRect.topLeft() - widget->pos());
    return true;
  }
  if (FloatHostFactory) {
    TDockControl* host = FloatHostFactory(*this);
    if (!self.Get()) return false;
    if (host && host->DragWidget()) {
      // Marked before docking, so that Floating and the release of an emptied host already work
      // during the handlers.
      host->floatHost_ = true;
      host->DockSite = true;
      QWidget* hostWidget = host->DragWidget();
      hostWidget->setGeometry(screenRect);
      TDragDockObject object(this);
      object.SetAutoFree(false);
      object.DockRect = screenRect;
      object.Floating = false;
      object.target_ = TDockControlRef(host);
      TDockClientNotice notice;
      notice.Source = &object;
      host->DoDockClient(notice);
      // A host that did not get its client is deleted here, before it is watched or shown.
      if (!self.Get() || host_ != host) {
        delete hostWidget;
        return false;
      }
      TFloatHostTracker::Instance().Watch(host);
      if (!widget->isHidden()) hostWidget->show();
      return true;
    }
  }
  // Without a host from the factory the control becomes a window of its own, with the same
  // questions asked as in Dock.
  if (host_ && !host_->DoUnDock(this, nullptr)) return false;
  if (!self.Get()) return false;
  DoDock(nullptr, screenRect);
  if (!self.Get()) return false;
  FloatOnOwn(screenRect);
  // Comes after FloatOnOwn has reparented the widget, so an emptied float host does not take it
  // along when it goes.
  LeaveHost();
  TFloatHostTracker::Instance().Watch(this);
  return true;
}

void TDockControl::DoStartDrag(TDragObject*& dragObject) {
  if (DragKind != TDragKind::Dock) {
    TDragControl::DoStartDrag(dragObject);
    return;
  }
  // A reference to the base pointer cannot bind to TDragDockObject*&, hence the local variable.
  TDragDockObject* dockObject = nullptr;
  DoStartDock(dockObject);
  dragObject = dockObject;
}

// A handler may supply its own drag object; the standard one is made only if it did not.
void TDockControl::DoStartDock(TDragDockObject*& dragObject) {
  if (OnStartDock) OnStartDock(this, dragObject);
  if (!dragObject) dragObject = new TDragDockObject(this);
}

void TDockControl::DoEndDock(TDockControl* target, QPoint point) {
  if (OnEndDock) OnEndDock(this, target, point);
}

void TDockControl::DoDock(TDockControl* /*site*/, QRect& /*rect*/) {}

// The default area reaches 10 pixels past each edge, so a 200 by 100 site draws drags over 220 by
// 120. The handler runs last and can change both the area and canDock.
void TDockControl::GetSiteInfo(TDockControl* client, QRect& influenceRect, QPoint mousePos, bool& canDock) {
  if (const QWidget* widget = DragWidget())
    influenceRect =
        ScreenRect(widget).adjusted(-kInfluenceMargin, -kInfluenceMargin, kInfluenceMargin, kInfluenceMargin);
  if (OnGetSiteInfo) OnGetSiteInfo(this, client, influenceRect, mousePos, canDock);
}

bool TDockControl::DoDockOver(TDragDockObject* source, QPoint point, TDragState state) {
  // The rectangle is worked out before OnDockOver, so the handler sees the current one. On leaving
  // there is nothing to place.
  if (state != TDragState::Leave) {
    PositionDockRect(source);
    source->AdjustDockRect(this, source->DockRect);
  }
  bool accept = true;
  if (OnDockOver) OnDockOver(this, source, point, state, accept);
  return accept;
}

// Picks the docked client under the pointer, or else the site itself, and takes the edge nearest
// the pointer as the drop side. The proposed rectangle starts at the site's corner with the
// client's size, before the dock manager has its turn.
void TDockControl::PositionDockRect(TDragDockObject* source) {
  const QWidget* widget = DragWidget();
  TDockControl* client = source->Control();
  if (!widget) return;
  const QPoint pointer = source->DragPos();
  source->DropOnControl = nullptr;
  for (TDockControl* docked : clients_) {
    const QWidget* dockedWidget = docked->DragWidget();
    // The dragged control is passed over, so it cannot become its own drop target.
    if (docked != client && dockedWidget && dockedWidget->isVisible() && ScreenRect(dockedWidget).contains(pointer)) {
      source->DropOnControl = docked;
      break;
    }
  }
  source->DropAlign =
      NearestEdge(source->DropOnControl ? ScreenRect(source->DropOnControl->DragWidget()) : ScreenRect(widget), pointer);
  QRect rect(widget->mapToGlobal(QPoint(0, 0)),
             client && client->DragWidget() ? client->DragWidget()->size() : QSize());
  if (UseDockManager && DockManager)
    DockManager->PositionDockRect(client, source->DropOnControl, source->DropAlign, rect);
  source->DockRect = rect;
}

void TDockControl::DockDrop(TDragDockObject* source, QPoint point) {
  TDockClientNotice notice;
  notice.Source = source;
  notice.MousePos = point;
  const TDockControlRef self(this);
  DoDockClient(notice);
  // OnDockDrop fires only after a successful dock, and only if the site survived it.
  if (notice.Handled && self.Get() && OnDockDrop) OnDockDrop(this, source, point);
}

// Drops and manual docking meet here. Handled stays as it was when Dock refuses.
void TDockControl::DoDockClient(TDockClientNotice& notice) {
  TDockControl* client = notice.Source ? notice.Source->Control() : nullptr;
  const QWidget* widget = DragWidget();
  if (!client || !widget) return;
  QRect rect = notice.Source->DockRect;
  // Only the corner is mapped from screen to site coordinates; the size is kept.
  rect.moveTopLeft(widget->mapFromGlobal(rect.topLeft()));
  if (client->Dock(this, rect, notice.Source->DropOnControl, notice.Source->DropAlign)) notice.Handled = true;
}

// Allows undocking unless a handler objects. newTarget is null when the control is to float on its
// own.
bool TDockControl::DoUnDock(TDockControl* client, TDockControl* newTarget) {
  bool allow = true;
  if (OnUnDock) OnUnDock(this, client, newTarget, allow);
  return allow;
}

// Dock has already put the client in clients_ when this runs.
void TDockControl::DoAddDockClient(TDockControl* client, QRect /*rect*/, TDockControl* dropControl, TAlign side) {
  if (UseDockManager && DockManager) DockManager->InsertControl(client, side, dropControl);
}

void TDockControl::DoRemoveDockClient(TDockControl* client) {
  if (UseDockManager && DockManager) DockManager->RemoveControl(client);
  // Only a float host goes when its last client leaves; ordinary sites stay, empty or not.
  if (floatHost_ && clients_.empty() && !redocking_) ReleaseFloatHost();
}

void TDockControl::ReleaseFloatHost() {
  if (QWidget* widget = DragWidget()) {
    widget->hide();
    // Deleted later from the event loop, because calls on this host may still be running; hiding
    // it makes it vanish at once.
    widget->deleteLater();
  }
}

}  // namespace qm
