// Window timers by id, on Qt timers or on the manual test clock.
#include "platform/gui/WindowTimer.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

#include <chrono>
#include <map>
#include <set>

#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"

namespace qm {

namespace {

// Also keeps the manual clock's loop finite: a timer with interval 0 would stay due at the same
// moment forever.
constexpr uint32_t kMinimumInterval = 10;

// Null means real time. Arm and GetTickCount choose their source by this pointer, so it must be
// changed before ClockChanged re-arms the timers.
TManualTickClock* manualClock = nullptr;

}  // namespace

// Every window timer of the process. The Qt timers run on one driver object; the receivers
// only get messages, so a receiver needs no timer code of its own.
class TTimerService {
public:
  static TTimerService& Instance() {
    static TTimerService service;
    return service;
  }

  bool Set(QObject* receiver, uint32_t id, uint32_t interval) {
    if (!receiver) return false;
    interval = std::max(interval, kMinimumInterval);
    Watch(receiver);
    const TKey key{receiver, id};
    // A timer already set under this id is disarmed and dropped first, so the new one counts a
    // full interval from now and goes behind the others when due times tie.
    Remove(key);
    TEntry& entry = entries_[key];
    entry.interval = interval;
    entry.sequence = nextSequence_++;
    Arm(key, entry);
    return true;
  }

  bool Kill(QObject* receiver, uint32_t id) { return Remove(TKey{receiver, id}); }
  bool Has(QObject* receiver, uint32_t id) const { return entries_.count(TKey{receiver, id}) != 0; }

  // Moves every timer to the clock now in use. Time already waited is lost: each starts a full
  // interval again.
  void ClockChanged() {
    for (auto& [key, entry] : entries_) {
      Disarm(entry);
      Arm(key, entry);
    }
  }

  void AdvanceManualClock(TManualTickClock& clock, uint32_t milliseconds) {
    // Times are kept in 64 bits so that due times still compare correctly when the 32-bit clock
    // value wraps around.
    const uint64_t target = manualTime_ + milliseconds;
    for (;;) {
      auto next = entries_.end();
      // Finds the earliest due timer, the one set first on a tie. With timers of 10 and 25 ms set
      // at 1000, advancing by 30 fires at 1010, 1020, 1025 and 1030. The search starts afresh
      // after each message because the handler may have changed the map.
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (next == entries_.end() || it->second.due < next->second.due ||
            (it->second.due == next->second.due && it->second.sequence < next->second.sequence))
          next = it;
      if (next == entries_.end() || next->second.due > target) break;
      manualTime_ = next->second.due;
      // The clock shows the due time before the message goes out, so a handler that reads
      // GetTickCount sees the moment its timer fired, not the end of the advance.
      clock.now_ = static_cast<uint32_t>(manualTime_);
      // The next due time counts from the last one and is set before the call, as the entry may be
      // gone afterwards.
      next->second.due += next->second.interval;
      const TKey key = next->first;
      // The handler may set or kill timers; nothing of the map is held across the call.
      SendMessage(key.first, WM_TIMER, key.second, 0);
    }
    manualTime_ = target;
    clock.now_ = static_cast<uint32_t>(manualTime_);
  }

  void StartManualTime(uint32_t start) { manualTime_ = start; }

private:
  using TKey = std::pair<QObject*, uint32_t>;
  // Only one of due and qtTimer is in use at a time, depending on the clock; qtTimer 0 means no Qt
  // timer is running.
  struct TEntry {
    uint32_t interval = 0;
    uint64_t sequence = 0;
    uint64_t due = 0;  // manual clock
    int qtTimer = 0;   // Qt timer on the driver
  };

  class TDriver : public QObject {
  public:
    // As a child of the application the driver is deleted with it, while the static service lives
    // on; hence the QPointer to it and the null check in Disarm.
    explicit TDriver(TTimerService& service) : QObject(QCoreApplication::instance()), service_(service) {}

  protected:
    void timerEvent(QTimerEvent* event) override { service_.QtTimerFired(event->timerId()); }

  private:
    TTimerService& service_;
  };

  TDriver* Driver() {
    if (!driver_) driver_ = new TDriver(*this);
    return driver_;
  }

  void Arm(const TKey& key, TEntry& entry) {
    if (manualClock) {
      entry.due = manualTime_ + entry.interval;
    } else {
      entry.qtTimer = Driver()->startTimer(std::chrono::milliseconds(entry.interval));
      byQtTimer_[entry.qtTimer] = key;
    }
  }

  void Disarm(TEntry& entry) {
    if (entry.qtTimer != 0) {
      if (driver_) driver_->killTimer(entry.qtTimer);
      byQtTimer_.erase(entry.qtTimer);
      entry.qtTimer = 0;
    }
  }

  bool Remove(const TKey& key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    Disarm(found->second);
    entries_.erase(found);
    return true;
  }

  void Watch(QObject* receiver) {
    // One connection per receiver is enough, however many timers it sets.
    if (!watched_.insert(receiver).second) return;
    QObject::connect(receiver, &QObject::destroyed, Driver(), [this, receiver] {
      // Forgetting the address lets a later object created at the same place be watched in its
      // turn.
      watched_.erase(receiver);
      // Keys sort by receiver and then id, so a receiver's timers lie side by side starting from
      // id 0.
      for (auto it = entries_.lower_bound(TKey{receiver, 0}); it != entries_.end() && it->first.first == receiver;) {
        Disarm(it->second);
        it = entries_.erase(it);
      }
    });
  }

  void QtTimerFired(int qtTimer) {
    auto found = byQtTimer_.find(qtTimer);
    if (found == byQtTimer_.end()) return;
    // Copied because the handler may kill or restart this timer, which erases the map entry.
    const TKey key = found->second;
    SendMessage(key.first, WM_TIMER, key.second, 0);
  }

  std::map<TKey, TEntry> entries_;
  std::map<int, TKey> byQtTimer_;
  std::set<QObject*> watched_;
  QPointer<TDriver> driver_;
  uint64_t nextSequence_ = 0;
  uint64_t manualTime_ = 0;
};

bool SetTimer(QObject* receiver, uint32_t id, uint32_t intervalMs) {
  return TTimerService::Instance().Set(receiver, id, intervalMs);
}

bool KillTimer(QObject* receiver, uint32_t id) { return TTimerService::Instance().Kill(receiver, id); }

bool HasTimer(QObject* receiver, uint32_t id) { return TTimerService::Instance().Has(receiver, id); }

uint32_t GetTickCount() {
  if (manualClock) return manualClock->Now();
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TManualTickClock::TManualTickClock(uint32_t start) : now_(start) {
  // The start time must be in place before ClockChanged, which works out the due times from it.
  TTimerService::Instance().StartManualTime(start);
  manualClock = this;
  TTimerService::Instance().ClockChanged();
}

TManualTickClock::~TManualTickClock() {
  // Cleared first so that ClockChanged puts the remaining timers back on Qt timers.
  manualClock = nullptr;
  TTimerService::Instance().ClockChanged();
}

void TManualTickClock::Advance(uint32_t milliseconds) { TTimerService::Instance().AdvanceManualClock(*this, milliseconds); }

TManualTickClock* ManualTickClock() { return manualClock; }

}  // namespace qm
