#include "debug/session/DebugListLock.h"

namespace qm {

void TDebugListLock::Lock() {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock guard(mutex_);
  released_.wait(guard, [&] { return depth_ == 0 || owner_ == self; });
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
