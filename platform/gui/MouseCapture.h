// Mouse capture: one widget at a time gets every mouse event, and loses the capture with a
// "capture changed" notice when it releases it, when another widget takes it, when its window
// stops being the active one or the keyboard focus goes to another window, when a pop-up opens
// or when it is hidden.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace qm {

// Sent (not posted) to the widget that lost the capture.
class TCaptureChangedEvent : public QEvent {
public:
  static QEvent::Type EventType();
  explicit TCaptureChangedEvent(QWidget* newCapture) : QEvent(EventType()), newCapture_(newCapture) {}
  // The widget that has the capture now, or null.
  QWidget* NewCapture() const { return newCapture_; }

private:
  QWidget* newCapture_;
};

// Process-wide; GUI thread only.
class TCaptureManager {
public:
  static TCaptureManager& Instance();

  // Returns the widget that had the capture before (it gets the notice unless it is widget).
  QWidget* SetCapture(QWidget* widget);
  void ReleaseCapture();
  QWidget* GetCapture() const { return holder_; }

private:
  class TWatcher;

  TCaptureManager() = default;
  void Lose(QWidget* newCapture);

  QPointer<QWidget> holder_;
  QPointer<TWatcher> watcher_;
};

}  // namespace qm
