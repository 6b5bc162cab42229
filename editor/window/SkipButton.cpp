// A small auto-repeating button drawn with a double arrow.
#include "editor/window/SkipButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cstdio>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/Message.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/WindowTimer.h"

namespace qm {

namespace {

constexpr uint32_t kRepeatTimerId = 1;

}  // namespace

TSkipButton::TSkipButton(QWidget* parent) : QWidget(parent) {
  // Qt does not erase the background of such a widget, so paintEvent must cover the whole
  // rectangle itself, which its first fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void TSkipButton::SetKind(TSkipButtonKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  update();
}

bool TSkipButton::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    if (message->Msg == WM_TIMER && message->WParam == kRepeatTimerId) Tick();
    return true;
  }
  if (event->type() == TCaptureChangedEvent::EventType()) {
    // Losing the capture to another window ends the press, or the timer would go on clicking with
    // no release event to stop it. The flag test keeps an idle button, or one that Stop has just
    // reset, from stopping again.
    if (static_cast<TCaptureChangedEvent*>(event)->NewCapture() != this && (tracking_ || pressed_)) Stop();
    return true;
  }
  return QWidget::event(event);
}

void TSkipButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  // The capture keeps moves and the release coming here after the cursor leaves the button;
  // mouseMoveEvent relies on that to notice the exit.
  TCaptureManager::Instance().SetCapture(this);
  pressed_ = true;
  tracking_ = true;
  update();
  Click();
  // An earlier press may have left the short interval behind, so each press starts again from the
  // long one.
  intervalMs_ = kFirstRepeatMs;
  SetRepeating(true);
}

void TSkipButton::mouseMoveEvent(QMouseEvent* event) {
  if (!tracking_) return;
  const QPoint point = event->position().toPoint();
  const bool inside = point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() < height();
  // Only crossing the edge matters. Without this return, each move inside would restart the timer
  // and could hold off the next repeat.
  if (inside == pressed_) return;
  pressed_ = inside;
  update();
  // Leaving pauses the repeats while tracking_ stays set. Coming back resumes them with the
  // current intervalMs_: 500 ms if no tick has come yet, 50 ms otherwise, and with no immediate
  // click.
  SetRepeating(inside);
}

void TSkipButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Stop();
}

void TSkipButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
}

void TSkipButton::Click() {
  if (!OnClick) return;
  // An event handler is a boundary: nothing may leave it.
  try {
    OnClick(this);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: skip button failed: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: skip button failed\n");
  }
}

void TSkipButton::Tick() {
  // The interval doubles as the mark of the first tick, so the two constants must differ. A long
  // press clicks at about 0, 500, 550 and 600 ms.
  if (intervalMs_ == kFirstRepeatMs) {
    intervalMs_ = kRepeatMs;
    SetRepeating(true);
  }
  Click();
}

void TSkipButton::SetRepeating(bool on) {
  if (on)
    SetTimer(this, kRepeatTimerId, intervalMs_);
  else
    KillTimer(this, kRepeatTimerId);
}

void TSkipButton::Stop() {
  SetRepeating(false);
  // The old state is saved and both flags are cleared before the capture is released, so a
  // capture-changed event arriving during the release finds nothing left to stop.
  const bool wasTracking = tracking_ || pressed_;
  tracking_ = false;
  pressed_ = false;
  update();
  if (wasTracking && TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
}

void TSkipButton::PaintArrows(TCanvas& canvas, QPoint offset, uint32_t color) const {
  const int size = std::max(1, height() / 5);
  const QPoint center = rect().center() + offset;
  canvas.SetPen(color);
  canvas.SetBrush(color);
  // Each arrow's tip lies `size` from its base; the two sit tip to base around the centre.
  for (int step = -1; step <= 0; ++step) {
    // With a height of 20, size is 4. The Up arrows then have their tips at 4 above the centre and
    // at the centre, and their bases at the centre and 4 below it. The other kinds mirror or turn
    // this.
    const int base = step * size;
    std::array<QPoint, 3> points;
    switch (kind_) {
      case TSkipButtonKind::Up:
        points = {QPoint(center.x(), center.y() + base), QPoint(center.x() - size, center.y() + base + size),
                  QPoint(center.x() + size, center.y() + base + size)};
        break;
      case TSkipButtonKind::Down:
        points = {QPoint(center.x(), center.y() - base), QPoint(center.x() - size, center.y() - base - size),
                  QPoint(center.x() + size, center.y() - base - size)};
        break;
      case TSkipButtonKind::Left:
        points = {QPoint(center.x() + base, center.y()), QPoint(center.x() + base + size, center.y() - size),
                  QPoint(center.x() + base + size, center.y() + size)};
        break;
      case TSkipButtonKind::Right:
        points = {QPoint(center.x() - base, center.y()), QPoint(center.x() - base - size, center.y() - size),
                  QPoint(center.x() - base - size, center.y() + size)};
        break;
    }
    canvas.Polygon(points);
  }
}

void TSkipButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.FillRect(rect(), clBtnFace);
  if (pressed_)
    canvas.DrawEdge(rect(), EDGE_SUNKEN, BF_RECT | BF_FLAT);
  else
    canvas.DrawEdge(rect(), EDGE_RAISED, BF_RECT);
  const QPoint shift = pressed_ ? QPoint(1, 1) : QPoint(0, 0);
  if (isEnabled()) {
    PaintArrows(canvas, shift, clBtnText);
  } else {
    // The highlight copy goes first, one pixel down and right, so that the grey arrows drawn over
    // it leave only a light rim and look engraved.
    PaintArrows(canvas, shift + QPoint(1, 1), clBtnHighlight);
    PaintArrows(canvas, shift, clGrayText);
  }
}

}  // namespace qm
