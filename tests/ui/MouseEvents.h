// Mouse events sent straight to a widget, as the platform delivers them.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qm::test {

// button is the one that changed, buttons those held after the event.
inline void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons, modifiers);
  QApplication::sendEvent(target, &event);
}

// The left button changes on a press or release, none on a move.
inline void SendLeftMouse(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(point), QPointF(target->mapToGlobal(point)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
  QApplication::sendEvent(target, &event);
}

}  // namespace qm::test
