// The tab strip's scroll arrow: repeat timing, tracking the pointer, its scroll-arrow look.
#include "ui/PageButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/Message.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/WindowTimer.h"

namespace qm {

namespace {

// Tells the repeat timer's messages apart from other timers' in event().
constexpr uint32_t kRepeatTimerId = 1;

}  // namespace

TPageButton::TPageButton(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rectangle, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Pressing the arrow leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  FitSize();
}

// A button destroyed in mid-press must not stay registered as the capture holder.
TPageButton::~TPageButton() {
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
}

void TPageButton::SetKind(TPageButtonKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  FitSize();
  update();
}

uint32_t TPageButton::RepeatInterval() const { return repeating_ ? intervalMs_ : 0; }

// The platform's scroll-bar arrows are square, as wide as a vertical bar.
QSize TPageButton::sizeHint() const {
  // The extent comes from the current style, which is why changeEvent sizes the button again after
  // a style change.
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {extent, extent};
}

void TPageButton::FitSize() { resize(sizeHint()); }

bool TPageButton::event(QEvent* event) {
  // Platform messages arrive wrapped in Qt events. They all end here, whether or not they are the
  // repeat timer's.
  if (TMessage* message = MessageOf(event)) {
    if (message->Msg == WM_TIMER && message->WParam == kRepeatTimerId) Tick();
    return true;
  }
  if (event->type() == TCaptureChangedEvent::EventType()) {
    // The notice for this button's own SetCapture names it as the new holder and is passed over.
    // Any other holder ends the press.
    if (static_cast<TCaptureChangedEvent*>(event)->NewCapture() != this && tracking_) Stop();
    return true;
  }
  return QWidget::event(event);
}

// The press itself makes the first click, so the release makes none. The tracking state is set
// before Click, so that a handler which disables the button finds a press to stop.
void TPageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  TCaptureManager::Instance().SetCapture(this);
  tracking_ = true;
  pushed_ = true;
  update();
  Click();
  // The click may have hidden or disabled the button, which ends the tracking.
  if (!tracking_) return;
  // Set after the click, so the first delay counts from the handler's return, and a new press
  // starts with the long delay even if the last one had reached the short one.
  intervalMs_ = kFirstRepeatMs;
  SetRepeating(true);
}

// Leaving the button stops the timer but keeps the press and the capture. Coming back restarts the
// timer with the interval it had reached, 500 or 50 ms, and does not click at once.
void TPageButton::mouseMoveEvent(QMouseEvent* event) {
  if (!tracking_) return;
  const bool inside = rect().contains(event->position().toPoint());
  if (inside == pushed_) return;
  pushed_ = inside;
  update();
  SetRepeating(inside);
}

void TPageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Stop();
}

void TPageButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // A disabled button must not go on clicking, so the timer and the capture are given up here.
    if (!isEnabled() && tracking_) Stop();
    update();
  } else if (event->type() == QEvent::StyleChange) {
    FitSize();
  }
}

void TPageButton::Click() {
  if (!OnClick) return;
  // An event handler is a boundary: nothing may leave it.
  try {
    OnClick();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: page button failed: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: page button failed\n");
  }
}

// With an instant handler, a press at 0 ms clicks at 0, 500, 550, 600 and so on. The timer is
// switched to the short interval before the click: done afterwards, it would start again a timer
// that the handler had just stopped.
void TPageButton::Tick() {
  if (intervalMs_ == kFirstRepeatMs) {
    intervalMs_ = kRepeatMs;
    SetRepeating(true);
  }
  Click();
}

// Also called while the timer is already running, by Tick, to give it the new interval.
void TPageButton::SetRepeating(bool on) {
  repeating_ = on;
  if (on)
    SetTimer(this, kRepeatTimerId, intervalMs_);
  else
    KillTimer(this, kRepeatTimerId);
}

// The capture goes last: by then tracking_ is false, so the capture change it causes does not call
// Stop again.
void TPageButton::Stop() {
  SetRepeating(false);
  tracking_ = false;
  pushed_ = false;
  update();
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
}

void TPageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.FillRect(rect(), clBtnFace);
  if (pushed_)
    canvas.DrawEdge(rect(), EDGE_SUNKEN, BF_RECT | BF_FLAT);
  else
    canvas.DrawEdge(rect(), EDGE_RAISED, BF_RECT);
  // One solid arrow, its tip toward the button's direction, moved down-right while pushed.
  const int size = std::max(2, std::min(width(), height()) / 4);
  // In a 17 by 17 button the size is 4 and the centre (8, 8), so an unpushed Up arrow has its tip
  // at (8, 6) and its base from (4, 10) to (12, 10). The minimum size of 2 keeps size / 2 at 1 or
  // more, so the arrow never collapses into a line.
  const QPoint c = rect().center() + (pushed_ ? QPoint(1, 1) : QPoint(0, 0));
  std::array<QPoint, 3> points;
  switch (kind_) {
    case TPageButtonKind::Up:
      points = {QPoint(c.x(), c.y() - size / 2), QPoint(c.x() - size, c.y() + size / 2),
                QPoint(c.x() + size, c.y() + size / 2)};
      break;
    case TPageButtonKind::Down:
      points = {QPoint(c.x(), c.y() + size / 2), QPoint(c.x() - size, c.y() - size / 2),
                QPoint(c.x() + size, c.y() - size / 2)};
      break;
    case TPageButtonKind::Left:
      points = {QPoint(c.x() - size / 2, c.y()), QPoint(c.x() + size / 2, c.y() - size),
                QPoint(c.x() + size / 2, c.y() + size)};
      break;
    case TPageButtonKind::Right:
      points = {QPoint(c.x() + size / 2, c.y()), QPoint(c.x() - size / 2, c.y() - size),
                QPoint(c.x() - size / 2, c.y() + size)};
      break;
  }
  const TColor ink = isEnabled() ? clBtnText : clGrayText;
  canvas.SetPen(ink);
  canvas.SetBrush(ink);
  canvas.Polygon(points);
}

}  // namespace qm
