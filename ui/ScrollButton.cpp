// The arrow button's mouse tracking under the capture, and its face.
#include "ui/ScrollButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/MouseCapture.h"
#include "ui/ListGuard.h"

namespace qm {

TCustomScrollButton::TCustomScrollButton(QWidget* parent, bool ctl3D) : QWidget(parent), ctl3D_(ctl3D) {
  // Qt does not erase the background first, so paintEvent has to cover the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

TCustomScrollButton::~TCustomScrollButton() {
  // Releases only a capture this button still holds; one that has passed to another widget is left
  // alone.
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
}

void TCustomScrollButton::SetDirection(TArrowDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  update();
}

bool TCustomScrollButton::event(QEvent* event) {
  if (event->type() == TCaptureChangedEvent::EventType()) {
    // Losing the mouse ends the press like a release outside.
    if (static_cast<TCaptureChangedEvent*>(event)->NewCapture() != this && captured_) EndCapture(false);
    return true;
  }
  return QWidget::event(event);
}

void TCustomScrollButton::enterEvent(QEnterEvent*) {
  mouseOver_ = true;
  update();
}

void TCustomScrollButton::leaveEvent(QEvent*) {
  mouseOver_ = false;
  update();
}

void TCustomScrollButton::mousePressEvent(QMouseEvent* event) {
  // The captured_ test keeps a second left press from restarting a press that is already under
  // way.
  if (event->button() != Qt::LeftButton || !isEnabled() || captured_) return;
  // Set before SetCapture, so the flag already holds if taking the capture leads to events for
  // this button.
  captured_ = true;
  TCaptureManager::Instance().SetCapture(this);
  // Written directly, not through SetPressed, so the initial press raises OnPress and not
  // OnPressedChange. The callback runs last, when the state is complete.
  pressed_ = true;
  update();
  if (OnPress) ListGuard("arrow press", [&] { OnPress(); });
}

void TCustomScrollButton::mouseMoveEvent(QMouseEvent* event) {
  // The capture also delivers moves from outside the button, so the pressed look goes off when the
  // pointer leaves and returns when it comes back. Moves without a press change nothing.
  if (captured_) SetPressed(rect().contains(event->position().toPoint()));
}

void TCustomScrollButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !captured_) return;
  EndCapture(rect().contains(event->position().toPoint()));
}

void TCustomScrollButton::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  update();
  if (OnPressedChange) ListGuard("arrow state", [&] { OnPressedChange(pressed); });
}

// Ends a press for both a real release and a lost capture. captured_ is cleared before
// ReleaseCapture, so a capture-changed event caused by that call finds no press left to end and
// OnRelease is not raised twice. The pressed look drops without OnPressedChange, and OnRelease
// comes before OnClick.
void TCustomScrollButton::EndCapture(bool click) {
  captured_ = false;
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
  pressed_ = false;
  update();
  if (OnRelease) ListGuard("arrow release", [&] { OnRelease(); });
  if (click && OnClick) ListGuard("arrow click", [&] { OnClick(); });
}

void TCustomScrollButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  const QRect all = rect();
  canvas.FillRect(all, clBtnFace);
  if (pressed_ || !ctl3D_)
    canvas.DrawEdge(all, pressed_ ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_FLAT);
  else
    canvas.DrawEdge(all, EDGE_RAISED, BF_RECT);
  // A solid triangle, one pixel further down and right while pressed; lit under the pointer.
  const int size = std::max(1, std::min(all.width(), all.height()) / 4);
  const int shift = pressed_ ? 1 : 0;
  const int cx = all.width() / 2 + shift;
  const int cy = all.height() / 2 + shift;
  std::array<QPoint, 3> arrow;
  // Each triangle has its tip on the side it points to and a base of 2 * size across. In an
  // unpressed 16 x 16 button size is 4 and the centre 8, 8, so Left has its tip at x = 5 and its
  // base at x = 10, from y = 4 to 12.
  switch (direction_) {
    case TArrowDirection::Left:
      arrow = {QPoint(cx - size / 2 - 1, cy), QPoint(cx + size / 2, cy - size), QPoint(cx + size / 2, cy + size)};
      break;
    case TArrowDirection::Right:
      arrow = {QPoint(cx + size / 2, cy), QPoint(cx - size / 2 - 1, cy - size), QPoint(cx - size / 2 - 1, cy + size)};
      break;
    case TArrowDirection::Down:
      arrow = {QPoint(cx, cy + size / 2), QPoint(cx - size, cy - size / 2 - 1), QPoint(cx + size, cy - size / 2 - 1)};
      break;
    case TArrowDirection::Up:
      arrow = {QPoint(cx, cy - size / 2 - 1), QPoint(cx - size, cy + size / 2), QPoint(cx + size, cy + size / 2)};
      break;
  }
  // The disabled colour wins over the hover colour, and a pressed button uses the plain text
  // colour even under the pointer.
  const TColor ink = !isEnabled() ? clGrayText : (mouseOver_ && !pressed_ ? clHighlight : clBtnText);
  canvas.SetPen(ink);
  canvas.SetBrush(ink);
  canvas.Polygon(arrow);
}

}  // namespace qm
