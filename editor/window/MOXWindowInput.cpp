// The editor window's own input: the active pane, presses forwarded to the panes while
// their view is disabled, and the wheel when the window scrolls by itself.
#include <algorithm>
#include <cstdint>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "platform/gui/MouseCapture.h"

namespace qm {

// A pane is usable when it could take the focus: shown, enabled, inside a shown window.
bool TMOXWindow::Usable(const TMOXPane* pane) const {
  return pane != nullptr && pane->isVisible() && pane->isEnabled() && pane->window()->isVisible();
}

TMOXPane* TMOXWindow::GetActivePane() {
  constexpr int kLast = kPaneCount - 1;
  TMOXPane* active = activePane_;
  if (!active) {
    active = panes_[kLast];
  } else if (active->Index() == 0 && !Usable(active)) {
    if (Usable(panes_[1]))
      active = panes_[1];
    else if (Usable(panes_[2]))
      active = panes_[2];
    else
      active = panes_[kLast];
  } else if (active->Index() != kLast && !Usable(active)) {
    active = panes_[kLast];
  }
  activePane_ = active;
  return active;
}

TMOXView* TMOXWindow::GetActiveView() {
  TMOXPane* pane = GetActivePane();
  return pane ? &pane->View() : nullptr;
}

TMOXPane* TMOXWindow::VisiblePaneAt(QPoint global) const {
  for (TMOXPane* pane : panes_)
    if (pane->isVisible() && QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size()).contains(global)) return pane;
  return nullptr;
}

// The panes are disabled and take no input of their own, so the window hands them what
// their mouse input would have had.
bool TMOXWindow::Forward(QMouseEvent* event, bool press) {
  if (EnabledView()) return false;
  if (press) {
    forwarding_ = false;
    if (event->button() != Qt::LeftButton) return false;
  } else if (!forwarding_) {
    return false;
  }
  TMOXPane* pane = VisiblePaneAt(event->globalPosition().toPoint());
  if (press) forwarding_ = pane != nullptr;
  if (!pane || !pane->Handler()) return pane != nullptr;
  TMouseInput input;
  input.Point = pane->mapFromGlobal(event->globalPosition().toPoint());
  input.KeyState = MouseKeyState(event->buttons(), event->modifiers());
  input.Modifiers = event->modifiers();
  input.Button = event->button();
  TPaneHandler& handler = *pane->Handler();
  GuardEvent("forwarded mouse input", [&] {
    switch (event->type()) {
      case QEvent::MouseButtonPress: handler.PaneMouseDown(*pane, input); break;
      case QEvent::MouseButtonRelease: handler.PaneMouseUp(*pane, input); break;
      default: handler.PaneMouseMove(*pane, input); break;
    }
  });
  return true;
}

void TMOXWindow::mousePressEvent(QMouseEvent* event) {
  // Right and middle presses go on only while a left press is being forwarded.
  const bool press = event->button() == Qt::LeftButton;
  if (Forward(event, press)) return;
  TMultiWindow::mousePressEvent(event);
}

void TMOXWindow::mouseMoveEvent(QMouseEvent* event) {
  if (Forward(event, false)) return;
  TMultiWindow::mouseMoveEvent(event);
}

void TMOXWindow::mouseReleaseEvent(QMouseEvent* event) {
  const bool forwarded = Forward(event, false);
  // The toolkit's grab of the mouse ends with the last button: the capture is lost.
  if (event->buttons() == Qt::NoButton) forwarding_ = false;
  if (forwarded) return;
  TMultiWindow::mouseReleaseEvent(event);
}

// Double clicks are never forwarded (the panes count their clicks themselves); Qt's default
// would pass them on as presses.
void TMOXWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (EnabledView()) TMultiWindow::mouseDoubleClickEvent(event);
}

bool TMOXWindow::event(QEvent* event) {
  if (event->type() == TCaptureChangedEvent::EventType()) forwarding_ = false;
  return TMultiWindow::event(event);
}

// With the desktop's wheel a notch scrolls as many rows as the desktop is set to scroll lines,
// as a system scroll bar would take it; otherwise the kernel's count, faster with Shift and
// Ctrl. A bar with nothing to scroll swallows the wheel.
bool TMOXWindow::PaneWheel(TMOXPane& pane, const QWheelEvent& event) {
  const int delta = event.angleDelta().y();
  if (delta == 0 || !pane.VertScrollBar().isEnabled()) return true;
  if (osWheel_) {
    pane.Controler().Wheel(delta, false, false, std::max(1, QApplication::wheelScrollLines()));
    return true;
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  pane.Controler().Wheel(delta, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier));
  return true;
}

void TMOXWindow::wheelEvent(QWheelEvent* event) {
  TMOXPane* pane = VisiblePaneAt(event->globalPosition().toPoint());
  for (TMOXPane* candidate : panes_)
    if (!pane && candidate->hasFocus()) pane = candidate;
  bool taken = pane != nullptr;
  if (pane) GuardEvent("wheel", [&] { taken = PaneWheel(*pane, *event); });
  if (taken) {
    event->accept();
    return;
  }
  TMultiWindow::wheelEvent(event);
}

}  // namespace qm
