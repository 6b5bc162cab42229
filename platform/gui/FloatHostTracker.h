// Follows float hosts that the window manager moves. A floating window is dragged by the
// caption the window manager draws, which holds the pointer the whole time, and the window
// manager may tell the program where the window went only at the end. So while the pointer
// rests on a float host's caption, the tracker asks the X server for the pointer and the
// window's place; once the window moves with the left button down it shows the preview of the
// site that would take the host's control, and docks the control there when the button comes
// up.
#pragma once

#include <functional>
#include <optional>

#include <QPoint>
#include <QSize>
#include <QPointer>

#include "platform/gui/DockControl.h"
#include "platform/gui/PointerState.h"

class QTimer;
class QWidget;

namespace qm {

class TDragDockObject;

// Process-wide; GUI thread only.
class TFloatHostTracker {
public:
  using TPointerSource = std::function<TPointerState()>;
  using TOriginSource = std::function<std::optional<QPoint>(const QWidget* window)>;

  static TFloatHostTracker& Instance();
  TFloatHostTracker(const TFloatHostTracker&) = delete;
  TFloatHostTracker& operator=(const TFloatHostTracker&) = delete;

  // Watches a floating window: a float host, or a control floating as a window of its own
  // (both are watched once they float).
  void Watch(TDockControl* host);
  // Where the pointer and the windows' places come from: the X server unless set (tests set
  // their own).
  void SetPointerSource(TPointerSource source);
  void SetOriginSource(TOriginSource source);
  // The pointer from that source.
  TPointerState PointerNow() const;

  // The host whose caption the pointer is on, null when none.
  TDockControl* WatchedHost() const { return watched_.Get(); }
  // The host being moved, null when none.
  TDockControl* TrackedHost() const { return host_.Get(); }
  // One step: on a caption, a move of the window with the button down starts the following;
  // while following, the preview follows the pointer and the button up docks the control
  // where a site takes it. A timer calls it while either goes on; tests call it directly.
  void Poll();
  // Stops watching and following at once, with no drop (the control's end notice says it
  // stayed).
  void Cancel();

private:
  class TFilter;

  TFloatHostTracker();
  ~TFloatHostTracker();
  void HostMoved(TDockControl* host);
  void HostResized(TDockControl* host);
  void PointerLeft(TDockControl* host);
  void PointerEntered(TDockControl* host);
  // Starts watching the host's caption from where the window rests now.
  void Rest(TDockControl* host);
  void BeginFollowing(TDockControl* host, const TPointerState& pointer);
  void Follow();
  QPoint OriginOf(const QWidget* window) const;
  void StartTimer();
  void Stop(bool drop, QPoint screenPoint);

  TPointerSource source_;
  TOriginSource originSource_;
  // Watching a caption: whether the button was seen down there, and where the window rested
  // while it was up.
  TDockControlRef watched_;
  bool pressed_ = false;
  QPoint restOrigin_;
  QSize restSize_;
  // A host the window manager is sizing (not moving) while the button is down.
  TDockControlRef sizing_;
  // Following a move.
  TDockControlRef host_;
  TDockControlRef client_;
  TDragDockObject* object_ = nullptr;
  bool accepted_ = false;
  bool stopping_ = false;
  QPointer<TFilter> filter_;
  QPointer<QTimer> timer_;
};

}  // namespace qm
