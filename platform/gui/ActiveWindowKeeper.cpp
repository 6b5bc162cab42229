#include "platform/gui/ActiveWindowKeeper.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace qm {

TActiveWindowKeeper::TActiveWindowKeeper(const QWidget& widget) : wasActive_(widget.isActiveWindow()) {}

void TActiveWindowKeeper::Restore(QWidget& widget) const {
  if (!wasActive_ || QApplication::activeWindow() != nullptr || !widget.isVisible()) return;
  QWidget* window = widget.window();
  // The window system already holds the focus there and will send no event for it.
  if (!QGuiApplication::focusWindow() || QGuiApplication::focusWindow() != window->windowHandle()) return;
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(window);
  QT_WARNING_POP
}

}  // namespace qm
