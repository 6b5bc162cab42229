// Follows float hosts that the window manager moves. A floating window is dragged by the
// caption the window manager draws, which holds the pointer the whole time; so while a host
// moves with the left button down, the tracker asks the X server for the pointer, shows the
// preview of the site that would take the host's control, and docks the control there when
// the button comes up.
#pragma once

#include <functional>
#include <memory>

#include <QPoint>
#include <QPointer>

#include "platform/gui/DockControl.h"
#include "platform/gui/PointerState.h"

class QEvent;
class QObject;
class QTimer;

namespace qm {

class TDragDockObject;

// Process-wide; GUI thread only.
class TFloatHostTracker {
public:
  using TPointerSource = std::function<TPointerState()>;

  static TFloatHostTracker& Instance();
  TFloatHostTracker(const TFloatHostTracker&) = delete;
  TFloatHostTracker& operator=(const TFloatHostTracker&) = delete;

  // Watches the host's window for moves (float hosts are watched once made).
  void Watch(TDockControl* host);
  // Where the pointer comes from: the X server unless set (tests set their own).
  void SetPointerSource(TPointerSource source);
  // The pointer from that source.
  TPointerState PointerNow() const;
  // The host being followed, null when none.
  TDockControl* TrackedHost() const { return host_.Get(); }
  // One step while following: the preview follows the pointer; the button up docks the
  // control where a site takes it. A timer calls it while following; tests call it directly.
  void Poll();
  // Stops following at once, with no drop (the control's end notice says it stayed).
  void Cancel();

private:
  class TFilter;

  TFloatHostTracker();
  ~TFloatHostTracker();
  void HostMoved(TDockControl* host);
  void Stop(bool drop, QPoint screenPoint);

  TPointerSource source_;
  TDockControlRef host_;
  TDockControlRef client_;
  TDragDockObject* object_ = nullptr;
  bool accepted_ = false;
  bool stopping_ = false;
  QPointer<TFilter> filter_;
  QPointer<QTimer> timer_;
};

}  // namespace qm
