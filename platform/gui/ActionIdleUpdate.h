// The idle update pass. Qt has no action update chain: once the event queue has emptied after
// something happened, every action that a client on screen shows runs its update, at most once
// per interval, so menu bars and buttons show the current state. Nothing runs, and no timer is
// armed, while nothing happens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QPointer>

class QObject;

namespace qm {

class TBasicAction;

class TActionIdleUpdate {
public:
  // The shortest time from one pass to the next.
  static constexpr uint32_t kIntervalMs = 100;

  // GUI thread only. It starts watching the event loop once the application object exists.
  static TActionIdleUpdate& Instance();
  // Deleted because there is one per process.
  TActionIdleUpdate(const TActionIdleUpdate&) = delete;
  TActionIdleUpdate& operator=(const TActionIdleUpdate&) = delete;

  void Register(TBasicAction& action);
  void Unregister(TBasicAction& action);

  // Updates every action that a client on screen shows, now; the interval counts from here.
  void RunPass();
  // Something happened since the last pass, so one is owed.
  bool Pending() const { return pending_; }
  uint64_t PassCount() const { return passCount_; }

private:
  class TWatcher;
  friend class TWatcher;

  TActionIdleUpdate() = default;
  void Watch();
  void Activity();
  void QueueEmptied();
  void IntervalPassed();

  std::vector<TBasicAction*> actions_;
  // The action the running pass is at: an action may go away during its own update.
  std::ptrdiff_t cursor_ = 0;
  QPointer<QObject> watcher_;
  uint64_t passCount_ = 0;
  uint32_t lastPassTick_ = 0;
  bool pending_ = false;
  bool inPass_ = false;
  bool timerArmed_ = false;
};

}  // namespace qm
