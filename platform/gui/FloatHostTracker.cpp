// Follows float hosts that the window manager moves.
#include "platform/gui/FloatHostTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/gui/DockDrag.h"
#include "platform/gui/DockPreview.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/DragGuard.h"
#include "platform/gui/DragManager.h"

namespace qm {

namespace {

// How often the server is asked while the pointer is on a caption or a host moves: only then.
constexpr int kPollMs = 30;
// The pointer counts as on the window this close to its frame.
constexpr int kFrameSlack = 2;

// The control that floats in the window: a float host's only client, or a control that floats
// as a window of its own; null when the window is neither.
TDockControl* FloatingClient(TDockControl* window) {
  if (window->IsFloatHost()) return window->DockClients().size() == 1 ? window->DockClients().front() : nullptr;
  const QWidget* widget = window->DragWidget();
  const bool ownWindow = !window->HostDockSite() && widget && widget->isWindow();
  return ownWindow && window->DragKind == TDragKind::Dock ? window : nullptr;
}

}  // namespace

class TFloatHostTracker::TFilter : public QObject {
public:
  explicit TFilter(TFloatHostTracker& tracker) : QObject(QCoreApplication::instance()), tracker_(tracker) {}

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Installed on float hosts only.
    auto* host = dynamic_cast<TDockControl*>(object);
    if (!host) return false;
    switch (event->type()) {
      case QEvent::Move:
        // Moves the window manager makes arrive as spontaneous events; the program's own do not.
        if (event->spontaneous()) tracker_.HostMoved(host);
        break;
      case QEvent::Resize:
        if (event->spontaneous()) tracker_.HostResized(host);
        break;
      case QEvent::Leave:
        tracker_.PointerLeft(host);
        break;
      case QEvent::Enter:
        tracker_.PointerEntered(host);
        break;
      default:
        break;
    }
    return false;
  }

private:
  TFloatHostTracker& tracker_;
};

TFloatHostTracker& TFloatHostTracker::Instance() {
  static TFloatHostTracker tracker;
  return tracker;
}

TFloatHostTracker::TFloatHostTracker() = default;
TFloatHostTracker::~TFloatHostTracker() = default;

void TFloatHostTracker::Watch(TDockControl* host) {
  QWidget* widget = host ? host->DragWidget() : nullptr;
  if (!widget || !QCoreApplication::instance()) return;
  if (!filter_) filter_ = new TFilter(*this);
  widget->installEventFilter(filter_);
}

void TFloatHostTracker::SetPointerSource(TPointerSource source) { source_ = std::move(source); }

void TFloatHostTracker::SetOriginSource(TOriginSource source) { originSource_ = std::move(source); }

TPointerState TFloatHostTracker::PointerNow() const { return source_ ? source_() : QueryPointerState(); }

QPoint TFloatHostTracker::OriginOf(const QWidget* window) const {
  const std::optional<QPoint> origin = originSource_ ? originSource_(window) : QueryWindowOrigin(window);
  return origin ? *origin : window->geometry().topLeft();
}

void TFloatHostTracker::StartTimer() {
  if (!timer_) {
    timer_ = new QTimer(QCoreApplication::instance());
    timer_->setInterval(kPollMs);
    QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  }
  if (!timer_->isActive()) timer_->start();
}

void TFloatHostTracker::PointerLeft(TDockControl* host) {
  // Already watched: where the window rested is known, and it may be on its way by now.
  if (host_.Get() || watched_.Get() == host || !FloatingClient(host)) return;
  // Off the client area: perhaps onto the caption, which only the server can tell about.
  Rest(host);
  StartTimer();
}

void TFloatHostTracker::Rest(TDockControl* host) {
  watched_ = TDockControlRef(host);
  pressed_ = false;
  restOrigin_ = OriginOf(host->DragWidget());
  restSize_ = host->DragWidget()->size();
}

void TFloatHostTracker::PointerEntered(TDockControl* host) {
  if (watched_.Get() == host && !pressed_ && !host_.Get()) {
    watched_ = TDockControlRef();
    if (timer_) timer_->stop();
  }
}

void TFloatHostTracker::HostMoved(TDockControl* host) {
  if (host_.Get() || stopping_) return;
  const TPointerState pointer = PointerNow();
  if (!pointer.Known || !pointer.LeftButton) {
    sizing_ = TDockControlRef();
    return;
  }
  // A border dragged up or left moves the window too.
  if (sizing_.Get() != host) BeginFollowing(host, pointer);
}

void TFloatHostTracker::HostResized(TDockControl* host) {
  const TPointerState pointer = PointerNow();
  if (!pointer.Known || !pointer.LeftButton) return;
  sizing_ = TDockControlRef(host);
  // The move that came first with the same change was the sizing's.
  if (host_.Get() == host && object_) Stop(false, object_->DragPos());
}

void TFloatHostTracker::BeginFollowing(TDockControl* host, const TPointerState& pointer) {
  TDockControl* client = FloatingClient(host);
  // An in-process drag holds the pointer itself.
  if (!client || client->DragKind != TDragKind::Dock || TDragManager::Instance().DragSource()) return;
  TDragDockObject* object = nullptr;
  if (!DragGuarded("start dock", [&] { client->DoStartDock(object); }) || !object) return;
  host_ = TDockControlRef(host);
  client_ = TDockControlRef(client);
  object_ = object;
  accepted_ = false;
  TDockDrag::Begin(object_, pointer.Pos);
  StartTimer();
  Follow();
}

void TFloatHostTracker::Poll() {
  if (object_) {
    Follow();
    return;
  }
  TDockControl* host = watched_.Get();
  const TPointerState pointer = host ? PointerNow() : TPointerState();
  if (!host || !pointer.Known) {
    Cancel();
    return;
  }
  const QPoint origin = OriginOf(host->DragWidget());
  const QSize size = host->DragWidget()->size();
  if (pointer.LeftButton) {
    // Compared with where the window rested before the press: a quick move may be over
    // before the first look with the button down, the pointer then held still.
    pressed_ = true;
    if (size != restSize_) {
      sizing_ = TDockControlRef(host);
    } else if (origin != restOrigin_ && sizing_.Get() != host) {
      BeginFollowing(host, pointer);
    }
    return;
  }
  pressed_ = false;
  sizing_ = TDockControlRef();
  restOrigin_ = origin;
  restSize_ = size;
  // Where the server has the window: the window manager may tell the program of a move it
  // made only later, and a pointer still on the caption must keep the host watched.
  const QWidget* window = host->DragWidget();
  const QRect frame = window->frameGeometry()
                          .translated(origin - window->geometry().topLeft())
                          .adjusted(-kFrameSlack, -kFrameSlack, kFrameSlack, kFrameSlack);
  if (!frame.contains(pointer.Pos)) Cancel();
}

void TFloatHostTracker::Follow() {
  if (!host_.Get() || !client_.Get()) {
    Stop(false, object_->DragPos());
    return;
  }
  const TPointerState pointer = PointerNow();
  if (!pointer.Known) {
    Stop(false, object_->DragPos());
    return;
  }
  if (!pointer.LeftButton) {
    Stop(true, pointer.Pos);
    return;
  }
  TDragDockObject* object = object_;
  accepted_ = TDockDrag::Over(object, pointer.Pos, [this, object] { return object_ == object; });
  // The window itself shows where the control floats; only a site's rectangle is previewed.
  if (object_ == object && !accepted_) TDockPreview::Hide();
}

void TFloatHostTracker::Cancel() {
  if (object_) Stop(false, object_->DragPos());
  watched_ = TDockControlRef();
  pressed_ = false;
  if (timer_) timer_->stop();
}

void TFloatHostTracker::Stop(bool drop, QPoint screenPoint) {
  TDragDockObject* object = object_;
  const TDockControlRef host = host_;
  object_ = nullptr;
  host_ = TDockControlRef();
  client_ = TDockControlRef();
  stopping_ = true;
  // A release on no site leaves the control floating where the window manager put it.
  const bool dockDrop = drop && accepted_;
  TDockDrag::Finish(object, screenPoint, dockDrop, dockDrop);
  stopping_ = false;
  if (object->AutoFree()) delete object;
  // A host that stays keeps being watched while the pointer is on it.
  TDockControl* stayed = host.Get();
  if (stayed && FloatingClient(stayed)) {
    Rest(stayed);
  } else {
    watched_ = TDockControlRef();
    pressed_ = false;
    if (timer_) timer_->stop();
  }
}

}  // namespace qm
