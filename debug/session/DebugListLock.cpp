/*
 * Builds the lock from an owner and a depth; mutex_ guards only these two and is not kept while
 * the list is held.
 */
#include "debug/session/DebugListLock.h"

#include <chrono>

#include "platform/os/GuiCallQueue.h"

namespace qm {

void TDebugListLock::Lock() {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock guard(mutex_);
  const auto free = [&] { return depth_ == 0 || owner_ == self; };
  if (GuiCallQueue().IsGuiThread()) {
    while (!released_.wait_for(guard, std::chrono::milliseconds(1), free)) {
      // Let go while the queue runs, because a queued call may lock or unlock this same list and
      // would otherwise block on mutex_.
      guard.unlock();
      GuiCallQueue().ProcessPending();
      guard.lock();
    }
  } else {
    released_.wait(guard, free);
  }
  owner_ = self;
  ++depth_;
}

void TDebugListLock::Unlock() {
  std::unique_lock guard(mutex_);
  if (depth_ == 0) return;
  if (--depth_ == 0) {
    owner_ = {};
    guard.unlock();
    released_.notify_all();
  }
}

bool TDebugListLock::HeldByThisThread() const {
  std::lock_guard guard(mutex_);
  return depth_ > 0 && owner_ == std::this_thread::get_id();
}

}  // namespace qm
