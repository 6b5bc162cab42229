// A control that docks: it can be dragged into a dock site and out of it into a floating
// window (as the client), and it can take other controls docked into it (as a dock site). Any
// widget becomes one by deriving from it after QWidget, like a drag control.
#pragma once

#include <functional>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/gui/Align.h"
#include "platform/gui/DragControl.h"
#include "platform/rtl/Method.h"

class QWidget;

namespace qm {

class TDockManager;
class TDragDockObject;

// What a drag of the control does: an ordinary drag, or a dock drag that moves the control.
enum class TDragKind { Drag, Dock };

// The dock-client notice a site gets when a control is dropped on it (or docked into it by
// hand): the site docks the control and marks the notice handled.
struct TDockClientNotice {
  TDragDockObject* Source = nullptr;
  // The pointer in the site's coordinates.
  QPoint MousePos;
  bool Handled = false;
};

class TDockControl : public TDragControl {
public:
  // (sender, drag object in and out: none makes the control's own dock object)
  using TStartDockEvent = TMethod<void(TDockControl* sender, TDragDockObject*& dragObject)>;
  // (sender, site or float host the control went to or null, point in its coordinates or in
  // the sender's without one)
  using TEndDockEvent = TMethod<void(TDockControl* sender, TDockControl* target, QPoint point)>;
  // (site, client, influence rectangle on the screen in and out, pointer on the screen,
  // can-dock in and out)
  using TGetSiteInfoEvent = TMethod<void(TDockControl* sender, TDockControl* client, QRect& influenceRect,
                                         QPoint mousePos, bool& canDock)>;
  // (site, drag, point in the site's coordinates, state, accept in and out)
  using TDockOverEvent =
      TMethod<void(TDockControl* sender, TDragDockObject* source, QPoint point, TDragState state, bool& accept)>;
  using TDockDropEvent = TMethod<void(TDockControl* sender, TDragDockObject* source, QPoint point)>;
  // (site, client leaving, site it goes to or null when it floats on its own, allow in and out)
  using TUnDockEvent =
      TMethod<void(TDockControl* sender, TDockControl* client, TDockControl* newTarget, bool& allow)>;
  // Makes the window a floating control is docked into; the window derives from TDockControl,
  // is a dock site and owns itself (it goes once its last client has left).
  using TFloatHostFactory = std::function<TDockControl*(TDockControl& client)>;

  // widget must outlive this object.
  explicit TDockControl(QWidget* widget);
  // Leaves its site (which may then release itself) and lets its own clients go.
  ~TDockControl() override;

  TDragKind DragKind = TDragKind::Drag;
  // Whether other controls may dock into this one.
  bool DockSite = false;
  // Whether the site's DockManager (set by the site, not owned) places its clients.
  bool UseDockManager = false;
  TDockManager* DockManager = nullptr;
  // The float host of this control; none floats the control as a tool window of its own.
  TFloatHostFactory FloatHostFactory;
  // The size the control takes when it floats; empty means its current size.
  QSize UndockSize;

  TStartDockEvent OnStartDock;
  TEndDockEvent OnEndDock;
  TGetSiteInfoEvent OnGetSiteInfo;
  TDockOverEvent OnDockOver;
  TDockDropEvent OnDockDrop;
  TUnDockEvent OnUnDock;

  // The site the control is docked into (a float host while it floats in one), or null.
  TDockControl* HostDockSite() const { return host_; }
  // Whether this site is a window made by a float-host factory.
  bool IsFloatHost() const { return floatHost_; }
  // In a float host, or a window of its own after floating without one.
  bool Floating() const;
  // The controls docked into this site, in docking order.
  const std::vector<TDockControl*>& DockClients() const { return clients_; }
  // The size used when floating: UndockSize, or the current size.
  QSize FloatingSize() const;

  // Docks the control into site as a drop there would, beside dropControl (a client of the
  // site, or null) on side; the site may refuse (false). A null site floats the control at
  // its current place.
  bool ManualDock(TDockControl* site, TDockControl* dropControl = nullptr, TAlign side = TAlign::None);
  // Floats the control with its client area at screenRect: in a new float host, in the one it
  // already floats in (moved there), or as a window of its own. False when its site refuses.
  bool ManualFloat(QRect screenRect);

  // As a client: called by a site's dock-client handling to move the control into the site at
  // rect (in the site's coordinates). Tells the old site (which may refuse), then DoDock, then
  // moves the live widget. False when refused.
  bool Dock(TDockControl* site, QRect rect, TDockControl* dropControl = nullptr, TAlign side = TAlign::None);

  // What the drag-and-dock manager calls; controls override them and leave the rest to these.
  // As a client:
  // Raises OnStartDock and makes the default dock object when none came.
  virtual void DoStartDock(TDragDockObject*& dragObject);
  virtual void DoEndDock(TDockControl* target, QPoint point);
  // Told before it moves into site (null: floats as its own window); may adjust rect.
  virtual void DoDock(TDockControl* site, QRect& rect);
  // As a site:
  // The influence rectangle (the site on the screen, 10 pixels wider each way) and whether
  // client may dock here; then OnGetSiteInfo. Only visible, enabled sites are asked.
  virtual void GetSiteInfo(TDockControl* client, QRect& influenceRect, QPoint mousePos, bool& canDock);
  // Works out the dock rectangle (PositionDockRect), then OnDockOver; whether the drop is taken.
  virtual bool DoDockOver(TDragDockObject* source, QPoint point, TDragState state);
  // The drop control and side under the pointer, and the dock rectangle on the screen: the
  // dock manager's when there is one, else the client's size at the site's origin.
  virtual void PositionDockRect(TDragDockObject* source);
  // Sends the dock-client notice, then raises OnDockDrop when the notice was handled.
  virtual void DockDrop(TDragDockObject* source, QPoint point);
  // The dock-client notice: docks the client at the drop rectangle (mapped to this site) and
  // marks the notice handled.
  virtual void DoDockClient(TDockClientNotice& notice);
  // Raises OnUnDock; whether client may leave for newTarget.
  virtual bool DoUnDock(TDockControl* client, TDockControl* newTarget);
  // The client has come (reparented, at rect) / has gone; the dock manager is told here.
  virtual void DoAddDockClient(TDockControl* client, QRect rect, TDockControl* dropControl, TAlign side);
  virtual void DoRemoveDockClient(TDockControl* client);
  // A float host whose last client has left: deletes its widget once the event has been handled.
  virtual void ReleaseFloatHost();

  // The dock sites the program has now (visible or not), in creation order.
  static std::vector<TDockControl*> AllDockSites();

  // TDragControl: a dock drag makes its dock object here; other drags as before.
  void DoStartDrag(TDragObject*& dragObject) override;

private:
  friend class TFloatHostTracker;

  // Takes the control out of its site's client list (no notices).
  void LeaveHost();
  // Places the widget as a top-level tool window at screenRect.
  void FloatOnOwn(QRect screenRect);

  TDockControl* host_ = nullptr;
  std::vector<TDockControl*> clients_;
  bool floatHost_ = false;
  // Set while a client docks again into this site: the site is empty only for that moment.
  bool redocking_ = false;
};

// A reference to a dock control that reads null once the control is gone.
class TDockControlRef {
public:
  TDockControlRef() = default;
  explicit TDockControlRef(TDockControl* control) : ref_(control), control_(control) {}
  TDockControl* Get() const { return ref_.Get() ? control_ : nullptr; }

private:
  TDragControlRef ref_;
  TDockControl* control_ = nullptr;
};

}  // namespace qm
