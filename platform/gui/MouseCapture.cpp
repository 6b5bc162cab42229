// Mouse capture with the "capture changed" notice.
#include "platform/gui/MouseCapture.h"

#include <QApplication>

#include "platform/gui/WidgetOf.h"

namespace qm {

QEvent::Type TCaptureChangedEvent::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// Watches the application while a widget holds the capture, for the events that end it.
class TCaptureManager::TWatcher : public QObject {
public:
  explicit TWatcher(TCaptureManager& manager) : QObject(QCoreApplication::instance()), manager_(manager) {}

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    QWidget* holder = manager_.holder_;
    if (!holder) return false;
    switch (event->type()) {
      case QEvent::WindowDeactivate:
        if (object == holder->window()) manager_.Lose(nullptr);
        break;
      case QEvent::FocusIn:
        // The keyboard went to another window, even where no window manager reports activation.
        if (auto* widget = WidgetOf(object); widget && widget->window() != holder->window())
          manager_.Lose(nullptr);
        break;
      case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) manager_.Lose(nullptr);
        break;
      case QEvent::Hide:
        if (object == holder) manager_.Lose(nullptr);
        break;
      case QEvent::Show:
        if (auto* widget = WidgetOf(object);
            widget && widget->windowType() == Qt::Popup && widget != holder->window())
          manager_.Lose(nullptr);
        break;
      default:
        break;
    }
    return false;
  }

private:
  TCaptureManager& manager_;
};

TCaptureManager& TCaptureManager::Instance() {
  static TCaptureManager manager;
  return manager;
}

QWidget* TCaptureManager::SetCapture(QWidget* widget) {
  QWidget* previous = holder_;
  if (widget == previous) return previous;
  if (!widget) {
    ReleaseCapture();
    return previous;
  }
  if (!watcher_) {
    watcher_ = new TWatcher(*this);
    QCoreApplication::instance()->installEventFilter(watcher_);
  }
  if (previous) previous->releaseMouse();
  holder_ = widget;
  // A hidden widget cannot grab; while its button is held Qt sends it the mouse anyway.
  if (widget->isVisible()) widget->grabMouse();
  if (previous) {
    TCaptureChangedEvent notice(widget);
    QCoreApplication::sendEvent(previous, &notice);
  }
  return previous;
}

void TCaptureManager::ReleaseCapture() { Lose(nullptr); }

void TCaptureManager::Lose(QWidget* newCapture) {
  QWidget* previous = holder_;
  if (!previous) return;
  holder_ = nullptr;
  previous->releaseMouse();
  TCaptureChangedEvent notice(newCapture);
  QCoreApplication::sendEvent(previous, &notice);
}

}  // namespace qm
