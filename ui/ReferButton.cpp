// The three-dot button: tracking under the mouse capture, and its raised or pressed look.
#include "ui/ReferButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/MouseCapture.h"
#include "ui/ListGuard.h"

namespace qm {

TReferButton::TReferButton(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click leaves the focus in the editor beside the button.
  setFocusPolicy(Qt::NoFocus);
}

// The capture must not stay with a button that no longer exists.
TReferButton::~TReferButton() {
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
}

// The dots shrink with the button: width 20 gives 16 / 3 - 2 = 3, while width 10 would give 0 and
// is raised to 1.
int TReferButton::DotSize(int width) { return std::max(1, (width - 4) / 3 - 2); }

bool TReferButton::event(QEvent* event) {
  if (event->type() == TCaptureChangedEvent::EventType()) {
    // Taking the capture in mousePressEvent names this button as the new holder, which does not
    // end the press.
    if (static_cast<TCaptureChangedEvent*>(event)->NewCapture() != this && tracking_) {
      // Losing the capture ends the press without a click: nobody let go on the button.
      EndTracking(false);
    }
    return true;
  }
  return QWidget::event(event);
}

void TReferButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  tracking_ = true;
  TCaptureManager::Instance().SetCapture(this);
  SetPressed(true);
}

void TReferButton::mouseMoveEvent(QMouseEvent* event) {
  // The capture brings moves from outside too, so the button rises when the pointer leaves and
  // sinks again when it returns.
  if (tracking_) SetPressed(rect().contains(event->position().toPoint()));
}

void TReferButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tracking_) return;
  // Letting go outside ends the press without a click.
  EndTracking(rect().contains(event->position().toPoint()));
}

// tracking_ is cleared first, so the capture change caused by the release below does not end the
// press a second time. OnClick comes last: its handler finds the button raised and the capture
// given back.
void TReferButton::EndTracking(bool click) {
  tracking_ = false;
  SetPressed(false);
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
  if (click && OnClick) ListGuard("button", [&] { OnClick(); });
}

void TReferButton::SetPressed(bool pressed) {
  // Moves within the button cause no repaint.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  update();
}

void TReferButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  const QRect all = rect();
  canvas.FillRect(all, clBtnFace);
  if (pressed_)
    canvas.DrawEdge(all, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
  else
    canvas.DrawEdge(all, EDGE_RAISED, BF_RECT);
  const int d = DotSize(width());
  const int shift = pressed_ ? 1 : 0;
  // Three dots and two gaps, each d wide, take 5 * d. At width 20 d is 3, so the dots start at 2,
  // 8 and 14; a pressed button moves them by one pixel.
  const int left = (all.left() + all.left() + all.width() - 5 * d) / 2 + shift;
  const int top = (all.top() + all.top() + all.height() - d) / 2 + shift;
  for (int i = 0; i < 3; ++i) canvas.FillRect(QRect(left + 2 * d * i, top, d, d), clBtnText);
}

}  // namespace qm
