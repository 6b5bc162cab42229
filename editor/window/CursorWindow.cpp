// The process's one auto-scroll window.
#include "editor/window/CursorWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <exception>

#include "editor/control/AutoScrollShape.h"
#include "editor/window/AutoScrollCursors.h"
#include "editor/window/MouseExtension.h"
#include "platform/gui/Message.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"

namespace qm {

namespace {

// The pointer turns null by itself when the window is deleted, so the next Acquire makes a new
// one. The count beside it is of Acquire calls not yet matched by a Release.
QPointer<TCursorWindow> instance;
int references = 0;

QRegion ShapeRegion(bool horz, bool vert) {
  QRegion region;
  for (const TPaneRect& r : AutoScrollShape(horz, vert)) region += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  return region;
}

}  // namespace

TCursorWindow& TCursorWindow::Acquire() {
  if (!instance) instance = new TCursorWindow;
  ++references;
  return *instance;
}

void TCursorWindow::Release() {
  // A Release with no Acquire left to match does nothing, and the count never falls below 0.
  if (references > 0 && --references == 0) delete instance.data();
}

TCursorWindow* TCursorWindow::Instance() { return instance; }

TCursorWindow::TCursorWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  // In hold mode the pointer moves with no button down and must still steer.
  setMouseTracking(true);
  setFixedSize(kAutoScrollWindowSize, kAutoScrollWindowSize);
}

void TCursorWindow::Start(TMouseExtension& owner, QWidget& ownerWindow, QPoint client, bool vert, bool horz,
                          const TStyle& style) {
  // Ends a run that may belong to another owner before the fields below are overwritten.
  Stop();
  // With neither axis the window stays stopped, and the owner of the run before is still the one
  // remembered.
  if (!vert && !horz) return;
  owner_ = &owner;
  ownerWindow_ = &ownerWindow;
  style_ = style;
  // The axes change places here: Start takes vert first, while the motion and the shape take horz
  // first.
  motion_.Start(horz, vert, style.HorzDivisor, style.VertDivisor, GetTickCount());
  setMask(ShapeRegion(horz, vert));
  setCursor(AutoScrollCursorShape(motion_.Cursor()));
  constexpr int kCentre = TAutoScrollMotion::kCentre;
  // The window's top left goes kCentre up and left of the press, which puts the press at the
  // middle of the shape.
  move(ownerWindow.mapToGlobal(client) - QPoint(kCentre, kCentre));
  show();
  update();
  // The press's own capture goes to this window, so the release comes here.
  TCaptureManager::Instance().SetCapture(this);
  // Set only once the capture is taken: until then event() ignores a capture change instead of
  // stopping the run being set up.
  active_ = true;
  hold_ = false;
  SetTimer(this, kTimerId, 1);
}

// May be called at any time, also when nothing runs. The owner is kept, so Owner() still names the
// last one until Forget or the next Start.
void TCursorWindow::Stop() {
  active_ = false;
  hold_ = false;
  // Releasing tells this window of the lost capture, which finds it inactive already.
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
  motion_.Stop();
  KillTimer(this, kTimerId);
  hide();
}

void TCursorWindow::Forget(const TMouseExtension& owner) {
  // The owner is a plain pointer that does not clear itself, so an extension has to call this
  // before it goes, even after its run has stopped. A run of another owner is left alone.
  if (owner_ != &owner) return;
  Stop();
  owner_ = nullptr;
}

bool TCursorWindow::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    if (message->Msg == WM_TIMER && message->WParam == kTimerId) Tick();
    // Messages end here, also those that are not this window's timer.
    return true;
  }
  if (event->type() == TCaptureChangedEvent::EventType()) {
    // Without the capture the button's release may go elsewhere, so the run cannot go on.
    if (active_) Stop();
    return true;
  }
  return QWidget::event(event);
}

void TCursorWindow::Tick() {
  // A tick that comes after Stop must not scroll.
  if (!active_) return;
  int32_t shift = 0;
  if (style_.UseModifiers) {
    // This window never has the focus and so gets no key events; the keys are asked of the system
    // instead.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    shift = AutoScrollShift(modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
  }
  const TScrollSteps steps = motion_.Tick(GetTickCount(), shift);
  if (!steps.Any() || !owner_ || !owner_->OnScroll) return;
  // An exception must not pass into Qt's event loop. Stopping as well keeps the same failure from
  // coming back with the next tick.
  try {
    owner_->OnScroll(owner_, steps.Horz, steps.Vert);
  } catch (const std::exception& error) {
    qWarning("auto-scroll stopped: %s", error.what());
    Stop();
  } catch (...) {
    qWarning("auto-scroll stopped by an unknown error");
    Stop();
  }
}

void TCursorWindow::PointerAt(QPoint client) {
  // The old shape is read before the motion moves on. The cursor is drawn anew on each call, so it
  // is set only when the shape changes.
  const TAutoScrollCursor before = motion_.Cursor();
  if (motion_.PointerAt(client.x(), client.y()) != before) setCursor(AutoScrollCursorShape(motion_.Cursor()));
}

void TCursorWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The whole rectangle is filled; the mask set in Start cuts it to the shape.
  painter.fillRect(rect(), ToQColor(style_.Color));
}

void TCursorWindow::mouseMoveEvent(QMouseEvent* event) {
  if (active_) PointerAt(event->position().toPoint());
}

void TCursorWindow::mousePressEvent(QMouseEvent*) { Stop(); }

// Qt sends the second press of a quick pair as a double click, not as a press, so it has to stop
// the run here too.
void TCursorWindow::mouseDoubleClickEvent(QMouseEvent*) { Stop(); }

void TCursorWindow::mouseReleaseEvent(QMouseEvent* event) {
  // Press and release on the spot turns hold on; press, move and release ends the run. The release
  // after the click that ended a hold finds the window inactive, and stopping again changes
  // nothing.
  if (active_ && event->button() == Qt::MiddleButton && !motion_.Moved())
    hold_ = true;
  else
    Stop();
}

}  // namespace qm
