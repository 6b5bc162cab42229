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

// How often the pointer is asked for while a host moves: only then, and only until the button
// comes up.
constexpr int kPollMs = 30;

}  // namespace

class TFloatHostTracker::TFilter : public QObject {
public:
  explicit TFilter(TFloatHostTracker& tracker) : QObject(QCoreApplication::instance()), tracker_(tracker) {}

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Moves the window manager makes arrive as spontaneous events; the program's own do not.
    if (event->type() == QEvent::Move && event->spontaneous())
      if (auto* host = dynamic_cast<TDockControl*>(object)) tracker_.HostMoved(host);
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

TPointerState TFloatHostTracker::PointerNow() const { return source_ ? source_() : QueryPointerState(); }

void TFloatHostTracker::HostMoved(TDockControl* host) {
  if (host_.Get() || stopping_ || !host->IsFloatHost() || host->DockClients().size() != 1) return;
  // An in-process drag holds the pointer itself.
  if (TDragManager::Instance().DragSource()) return;
  TDockControl* client = host->DockClients().front();
  if (client->DragKind != TDragKind::Dock) return;
  const TPointerState pointer = PointerNow();
  if (!pointer.Known || !pointer.LeftButton) return;
  TDragDockObject* object = nullptr;
  if (!DragGuarded("start dock", [&] { client->DoStartDock(object); }) || !object) return;
  host_ = TDockControlRef(host);
  client_ = TDockControlRef(client);
  object_ = object;
  accepted_ = false;
  TDockDrag::Begin(object_, pointer.Pos);
  if (!timer_) {
    timer_ = new QTimer(QCoreApplication::instance());
    timer_->setInterval(kPollMs);
    QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  }
  timer_->start();
  Poll();
}

void TFloatHostTracker::Poll() {
  if (!object_) return;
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
}

void TFloatHostTracker::Stop(bool drop, QPoint screenPoint) {
  if (timer_) timer_->stop();
  TDragDockObject* object = object_;
  object_ = nullptr;
  host_ = TDockControlRef();
  client_ = TDockControlRef();
  stopping_ = true;
  // A drop on no site leaves the control floating where the window manager put it.
  const bool dockDrop = drop && accepted_;
  TDockDrag::Finish(object, screenPoint, dockDrop, dockDrop);
  stopping_ = false;
  if (object->AutoFree()) delete object;
}

}  // namespace qm
