// Lets the Qt event loop drain the GUI call queue.
#include "platform/gui/GuiCallQueueQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <cstdio>

namespace qm {

namespace {

QEvent::Type DrainEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace

// Lives on the GUI thread; QObject's own destructor drops its pending events.
class TGuiCallQueueQt::TReceiver : public QObject {
public:
  explicit TReceiver(TGuiCallQueue& queue) : queue_(queue) {}

  // Any thread. Posting is all it does, so it is safe under the queue's hook lock.
  void RequestDrain() {
    if (!posted_.exchange(true)) QCoreApplication::postEvent(this, new QEvent(DrainEventType()));
  }

protected:
  void customEvent(QEvent* event) override {
    if (event->type() != DrainEventType()) return;
    // Cleared first: a call queued while the queue runs must post again.
    posted_ = false;
    // An event handler is a boundary; ProcessPending already catches what the calls throw.
    try {
      queue_.ProcessPending();
    } catch (...) {
      std::fprintf(stderr, "quarnel: draining the GUI call queue failed\n");
    }
  }

private:
  TGuiCallQueue& queue_;
  std::atomic<bool> posted_{false};
};

TGuiCallQueueQt::TGuiCallQueueQt(TGuiCallQueue& queue)
    : queue_(queue), receiver_(std::make_unique<TReceiver>(queue)) {
  queue_.SetGuiThread();
  TReceiver* receiver = receiver_.get();
  queue_.SetWakeUpHook([receiver] { receiver->RequestDrain(); });
  // Calls queued before the hook existed get their turn too.
  receiver->RequestDrain();
}

TGuiCallQueueQt::~TGuiCallQueueQt() {
  // Once this returns no worker is inside the hook, so the receiver can go.
  queue_.SetWakeUpHook(nullptr);
}

}  // namespace qm
