// The one in-process drag of the program at a time.
#include "platform/gui/DragManager.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/gui/Cursors.h"
#include "platform/gui/DockDrag.h"
#include "platform/gui/DragControlObjectEx.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/DragGuard.h"
#include "platform/gui/DragObject.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/WidgetOf.h"

namespace qm {

namespace {

// Runs a drag as a session that goes from pending to started to ended, driven by an
// application-wide event filter. BeginDrag obtains the drag object and takes the mouse; Filter
// then turns moves into Start or DragTo, and the last button release, Escape or a lost capture
// into End. Dock objects are handed to TDockDrag, while others go to the registered control under
// the pointer. Handlers called on the way may end the session or begin another, so DragTo compares
// the session's serial before it goes on.
template <class Call>
bool Guarded(const char* what, Call&& call) {
  return DragGuarded(what, std::forward<Call>(call));
}

bool IsMouseEvent(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove ||
         type == QEvent::MouseButtonRelease;
}

}  // namespace

// Lives from BeginDrag until End moves it out; started stays false while the pointer is within the
// threshold.
struct TDragManager::TSession {
  uint64_t serial = 0;
  TDragControlRef source;
  QPointer<QWidget> sourceWidget;
  TDragObject* object = nullptr;
  QPoint start;
  int threshold = 0;
  bool started = false;
  // What the control under the pointer last answered to a move.
  bool accepted = false;
  bool cursorShown = false;
};

// Hands the application's events to the manager.
class TDragManager::TFilter : public QObject {
public:
  explicit TFilter(TDragManager& manager) : QObject(QCoreApplication::instance()), manager_(manager) {}

protected:
  bool eventFilter(QObject* object, QEvent* event) override { return manager_.Filter(object, event); }

private:
  TDragManager& manager_;
};

TDragManager& TDragManager::Instance() {
  static TDragManager manager;
  return manager;
}

TDragManager::TDragManager() = default;
TDragManager::~TDragManager() = default;

void TDragManager::Register(TDragControl* control) {
  if (QWidget* widget = control->DragWidget()) controls_[widget] = control;
  // Without an application object the filter waits for a later registration.
  if (!filter_ && QCoreApplication::instance()) {
    filter_ = new TFilter(*this);
    QCoreApplication::instance()->installEventFilter(filter_);
  }
}

void TDragManager::Unregister(TDragControl* control) {
  // The entry is erased only if it is still this control's, since a later registration for the
  // same widget replaces it.
  if (auto found = controls_.find(control->DragWidget()); found != controls_.end() && found->second == control)
    controls_.erase(found);
  // A control that goes as the target is simply no longer there; as the source it ends the drag.
  if (session_ && !session_->source.Get()) End(TEnd::SourceGone, pointer_);
}

TDragControl* TDragManager::DragSource() const { return session_ ? session_->source.Get() : nullptr; }

TDragObject* TDragManager::DragObject() const { return session_ ? session_->object : nullptr; }

bool TDragManager::DragStarted() const { return session_ && session_->started; }

TDragControl* TDragManager::FindTarget(QPoint screenPoint) const {
  for (QWidget* widget = QApplication::widgetAt(screenPoint); widget; widget = widget->parentWidget()) {
    // A disabled widget is passed over in favour of its parents, so a drag over a disabled child
    // can reach the registered control around it.
    if (widget->isEnabled())
      if (auto found = controls_.find(widget); found != controls_.end()) return found->second;
    // A window's parent is another window, not what lies under the pointer.
    if (widget->isWindow()) break;
  }
  return nullptr;
}

bool TDragManager::SameSession(uint64_t serial) const { return session_ && session_->serial == serial; }

bool TDragManager::BeginDrag(TDragControl* source, bool immediate, int threshold) {
  // beginning_ covers the time inside DoStartDrag, when no session exists yet but a nested
  // BeginDrag must already be turned down.
  if (!source || session_ || beginning_) return false;
  const TDragControlRef sourceRef(source);
  TDragObject* object = nullptr;
  beginning_ = true;
  const bool made = Guarded("start", [&] { source->DoStartDrag(object); });
  beginning_ = false;
  // The handler may have made an object and then thrown, or destroyed the source; an object that
  // is not AutoFree stays with its maker.
  if (!made || !sourceRef.Get()) {
    if (object && object->AutoFree()) delete object;
    return false;
  }
  if (!object) object = new TDragControlObjectEx(source);

  session_ = std::make_unique<TSession>();
  TSession& session = *session_;
  session.serial = ++serial_;
  session.source = sourceRef;
  session.sourceWidget = source->DragWidget();
  session.object = object;
  session.start = pointerSeen_ ? pointer_ : QCursor::pos();
  // A negative threshold selects Qt's own start distance; zero starts the drag on the first move.
  session.threshold = threshold < 0 ? QApplication::startDragDistance() : threshold;
  // An object that its maker keeps may come from an earlier drag, so its state is cleared here.
  object->dragPos_ = session.start;
  object->dragTarget_ = TDragControlRef();
  object->dragTargetPos_ = QPoint();
  object->cancelling_ = false;
  object->dropped_ = false;

  const uint64_t serial = session.serial;
  if (session.sourceWidget) TCaptureManager::Instance().SetCapture(session.sourceWidget);
  // The serial is checked in case taking the capture ended this session.
  if (immediate && SameSession(serial)) Start(session.start);
  return true;
}

bool TDragManager::Filter(QObject* object, QEvent* event) {
  const QEvent::Type type = event->type();
  if (IsMouseEvent(type)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Recorded without a drag too, so that BeginDrag can start from the latest position.
    pointer_ = mouse->globalPosition().toPoint();
    pointerSeen_ = true;
    // A window hands its mouse events on to the widget that holds the mouse; take them there.
    if (!session_ || !WidgetOf(object)) return false;
    if (type == QEvent::MouseMove) {
      if (session_->started) {
        DragTo(pointer_);
      } else {
        // Each axis is tested by itself: with a threshold of 10, a move of (9, 9) stays pending
        // and (10, 0) starts the drag.
        const QPoint moved = pointer_ - session_->start;
        if (std::abs(moved.x()) >= session_->threshold || std::abs(moved.y()) >= session_->threshold) Start(pointer_);
      }
    } else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) {
      // Reached only when no other button is still held. A drag that is still pending ends here
      // too, without a drop.
      End(TEnd::Drop, pointer_);
    }
    // Presses and moves are eaten as well, so that no widget reacts to the mouse during the drag.
    return true;
  }
  if (!session_) return false;
  if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    // Escape belongs to the drag, not to a shortcut of the window it started in.
    if (type == QEvent::ShortcutOverride)
      event->accept();
    else
      End(TEnd::Cancel, pointer_);
    return true;
  }
  if (type == TCaptureChangedEvent::EventType() && object == session_->sourceWidget) End(TEnd::Cancel, pointer_);
  return false;
}

void TDragManager::Start(QPoint screenPoint) {
  TSession& session = *session_;
  session.started = true;
  session.cursorShown = true;
  auto* dock = dynamic_cast<TDragDockObject*>(session.object);
  QGuiApplication::setOverrideCursor(CursorOf(dock ? crArrow : crNoDrop));
  // Begins from the position where the session was made; DragTo then supplies the current one.
  if (dock) TDockDrag::Begin(dock, session.start);
  DragTo(screenPoint);
}

void TDragManager::DragTo(QPoint screenPoint) {
  const uint64_t serial = session_->serial;
  TDragObject* object = session_->object;
  if (auto* dock = dynamic_cast<TDragDockObject*>(object)) {
    // The callback lets the dock code ask whether this session is still the running one.
    const bool accepted = TDockDrag::Over(dock, screenPoint, [this, serial] { return SameSession(serial); });
    if (!SameSession(serial)) return;
    session_->accepted = accepted;
    TCursor cursor = crArrow;
    DragGuarded("cursor", [&] { cursor = object->GetDragCursor(accepted, screenPoint); });
    if (SameSession(serial)) QGuiApplication::changeOverrideCursor(CursorOf(cursor));
    return;
  }
  object->dragPos_ = screenPoint;
  TDragControl* target = FindTarget(screenPoint);
  // DragTarget reads null once the old control is gone, so a dead control gets no leave.
  if (TDragControl* old = object->DragTarget(); target != old) {
    if (old) {
      Guarded("leave", [&] {
        old->DoDragOver(object, old->DragWidget()->mapFromGlobal(screenPoint), TDragState::Leave);
      });
      if (!SameSession(serial)) return;
    }
    // Set between leave and enter, so that each handler sees its own control as the target.
    object->dragTarget_ = TDragControlRef(target);
    if (target) {
      Guarded("enter", [&] {
        target->DoDragOver(object, target->DragWidget()->mapFromGlobal(screenPoint), TDragState::Enter);
      });
      if (!SameSession(serial)) return;
    }
  }
  bool accepted = false;
  if (TDragControl* over = object->DragTarget()) {
    object->dragTargetPos_ = over->DragWidget()->mapFromGlobal(screenPoint);
    Guarded("over", [&] { accepted = over->DoDragOver(object, object->dragTargetPos_, TDragState::Move); });
    if (!SameSession(serial)) return;
  }
  session_->accepted = accepted;
  TCursor cursor = accepted ? crDrag : crNoDrop;
  Guarded("cursor", [&] { cursor = object->GetDragCursor(accepted, screenPoint); });
  if (SameSession(serial)) QGuiApplication::changeOverrideCursor(CursorOf(cursor));
}

void TDragManager::End(TEnd how, QPoint screenPoint) {
  if (!session_) return;
  // Button released at (203, 150) after a last move at (200, 150): one more DragTo makes target
  // and acceptance match the release point.
  if (how == TEnd::Drop && session_->started && screenPoint != session_->object->dragPos_) {
    const uint64_t serial = session_->serial;
    DragTo(screenPoint);
    if (!SameSession(serial)) return;
  }
  // From here on no drag is under way: what the notices below do may begin the next one.
  const std::unique_ptr<TSession> session = std::move(session_);
  TDragObject* object = session->object;
  // Deletes the object on either return below, after the drag object has had its last call.
  const std::unique_ptr<TDragObject> owned(object->AutoFree() ? object : nullptr);
  if (session->cursorShown) QGuiApplication::restoreOverrideCursor();
  // A source that is going must not hear anything more.
  if (how != TEnd::SourceGone && session->sourceWidget &&
      TCaptureManager::Instance().GetCapture() == session->sourceWidget)
    TCaptureManager::Instance().ReleaseCapture();

  if (auto* dock = dynamic_cast<TDragDockObject*>(object)) {
    const bool dropped = how == TEnd::Drop && session->started;
    TDockDrag::Finish(dock, screenPoint, dropped, dropped && session->accepted);
    return;
  }
  object->dragPos_ = screenPoint;
  object->cancelling_ = how != TEnd::Drop;
  bool accepted = how == TEnd::Drop && session->started && session->accepted;
  QPoint point = screenPoint;
  if (TDragControl* target = object->DragTarget()) {
    point = target->DragWidget()->mapFromGlobal(screenPoint);
    Guarded("leave", [&] { target->DoDragOver(object, point, TDragState::Leave); });
  }
  // Looked up again because the leave handler may have destroyed the control, in which case
  // nothing is dropped.
  TDragControl* target = accepted ? object->DragTarget() : nullptr;
  if (target) {
    object->dropped_ = true;
    Guarded("drop", [&] { target->DoDragDrop(object, point); });
    // Null if the drop handler destroyed the target; accepted stays true, and point keeps the
    // target's coordinates.
    target = object->DragTarget();
  } else {
    accepted = false;
    // With no drop, the point is given in the source's coordinates while the source exists.
    if (TDragControl* source = session->source.Get()) point = source->DragWidget()->mapFromGlobal(screenPoint);
  }
  Guarded("end", [&] { object->Finished(target, point, accepted); });
}

}  // namespace qm
