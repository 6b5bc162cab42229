// The idle update pass: activity marks a pass as owed, an emptied queue runs it.
#include "platform/gui/ActionIdleUpdate.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/gui/BasicAction.h"
#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"

namespace qm {

namespace {

constexpr uint32_t kIntervalTimer = 1;

// Events that only redraw, lay out or tick: they change no state an action shows, and the
// pass itself causes several of them, so counting them would make it run again and again.
bool IsActivity(QEvent::Type type) {
  switch (type) {
    case QEvent::Timer:  // Qt's own timers; window timers arrive as messages and count
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::ChildPolished:
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::Move:
    case QEvent::Resize:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Sees every event of the GUI thread and the loop's "about to wait", and receives the timer
// that holds a pass back until the interval has passed.
class TActionIdleUpdate::TWatcher : public QObject {
public:
  TWatcher(TActionIdleUpdate& owner, QObject* parent) : QObject(parent), owner_(owner) {}

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (receiver != this && IsActivity(event->type())) owner_.Activity();
    return false;
  }

  bool event(QEvent* event) override {
    const TMessage* message = MessageOf(event);
    if (!message) return QObject::event(event);
    if (message->Msg == WM_TIMER && message->WParam == kIntervalTimer) owner_.IntervalPassed();
    return true;
  }

private:
  TActionIdleUpdate& owner_;
};

TActionIdleUpdate& TActionIdleUpdate::Instance() {
  // Never destroyed: actions held by static objects leave it as the process exits, also when the
  // toolkit ends the process from inside its event loop (the X server went away).
  static auto* const instance = new TActionIdleUpdate;
  instance->Watch();
  return *instance;
}

void TActionIdleUpdate::Watch() {
  QCoreApplication* application = QCoreApplication::instance();
  if (watcher_ || !application) return;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(application->thread());
  if (!dispatcher) return;
  // A child of the application: it goes with it, and a later application gets a new one.
  auto* watcher = new TWatcher(*this, application);
  watcher_ = watcher;
  application->installEventFilter(watcher);
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, watcher, [this] { QueueEmptied(); });
  // Another program's copy reaches us without an event to any of our objects.
  if (qobject_cast<QGuiApplication*>(application))
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, watcher, [this] { Activity(); });
  pending_ = true;
}

void TActionIdleUpdate::Register(TBasicAction& action) {
  actions_.push_back(&action);
  pending_ = true;
}

void TActionIdleUpdate::Unregister(TBasicAction& action) {
  const auto found = std::find(actions_.begin(), actions_.end(), &action);
  if (found == actions_.end()) return;
  if (inPass_ && found - actions_.begin() <= cursor_) --cursor_;
  actions_.erase(found);
}

void TActionIdleUpdate::Activity() {
  if (!inPass_) pending_ = true;
}

void TActionIdleUpdate::QueueEmptied() {
  if (!pending_ || inPass_ || timerArmed_) return;
  const uint32_t since = GetTickCount() - lastPassTick_;
  if (passCount_ == 0 || since >= kIntervalMs) {
    RunPass();
    return;
  }
  timerArmed_ = SetTimer(watcher_, kIntervalTimer, kIntervalMs - since);
}

void TActionIdleUpdate::IntervalPassed() {
  // The pass itself waits for the queue to empty again.
  KillTimer(watcher_, kIntervalTimer);
  timerArmed_ = false;
}

void TActionIdleUpdate::RunPass() {
  if (inPass_) return;
  if (timerArmed_) IntervalPassed();
  inPass_ = true;
  pending_ = false;
  lastPassTick_ = GetTickCount();
  ++passCount_;
  for (cursor_ = 0; cursor_ < static_cast<std::ptrdiff_t>(actions_.size()); ++cursor_) {
    TBasicAction* action = actions_[static_cast<size_t>(cursor_)];
    if (!action->Showing()) continue;
    // The pass runs from the event loop, a boundary: one failing update must not stop the others.
    try {
      action->Update();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "quarnel: updating an action failed: %s\n", error.what());
    } catch (...) {
      std::fprintf(stderr, "quarnel: updating an action failed\n");
    }
  }
  inPass_ = false;
}

}  // namespace qm
