// The lock of a breakpoint or watch list: recursive for the thread that holds it. The frame
// reader holds the breakpoint list from a statement that needs its conditions until their answer
// arrives; a session that ends in between releases it from the GUI thread, so unlike a standard
// mutex it may be released by a thread other than the one that took it. The GUI thread serves
// the GUI call queue while it waits, so that the session's end, which reaches the GUI thread
// through that queue, can release a list that a silent module left held.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace qm {

class TDebugListLock {
public:
  TDebugListLock() = default;
  TDebugListLock(const TDebugListLock&) = delete;
  TDebugListLock& operator=(const TDebugListLock&) = delete;

  void Lock();
  // Undoes one Lock; the last one frees the list for other threads.
  void Unlock();
  bool HeldByThisThread() const;

  // Standard lockable names, for std::lock_guard and std::unique_lock.
  void lock() { Lock(); }
  void unlock() { Unlock(); }

private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id owner_;
  int32_t depth_ = 0;
};

}  // namespace qm
