// The steps of a dock drag, shared by the drag manager (a drag begun on a control) and the
// float-host tracker (a float host moved by the window manager): which site is under the
// pointer, its notices and the preview, and the drop that docks or floats the control.
#pragma once

#include <functional>

#include <QPoint>

namespace qm {

class TDockControl;
class TDragDockObject;

class TDockDrag {
public:
  // The dock site that client would go to with the pointer at screenPoint: a visible, enabled
  // site, not the client, inside it or in the window it floats in, not hidden by another of
  // the program's windows at the point, whose influence rectangle holds the point and which
  // does not veto. Among several: one the point is really over, then one in a tool window,
  // then the innermost. Null when none.
  static TDockControl* FindSite(TDockControl* client, QPoint screenPoint);

  // The drag begins with the pointer at screenPoint.
  static void Begin(TDragDockObject* object, QPoint screenPoint);
  // The pointer is at screenPoint: leave and enter notices when the site changes, the move
  // notice, then DockRect (the site's, or the floating rectangle) and the preview. alive tells
  // whether the drag is still the same after a notice; returns whether a site takes the drop.
  static bool Over(TDragDockObject* object, QPoint screenPoint, const std::function<bool()>& alive);
  // The drag ends at screenPoint: the preview goes, the site hears it leave; dropped (the
  // button came up, not cancelled) on a site that took it, the site docks the control; on no
  // site, the control floats at DockRect when the object lets it. Then the object's Finished.
  static void Finish(TDragDockObject* object, QPoint screenPoint, bool dropped, bool accepted);
};

}  // namespace qm
