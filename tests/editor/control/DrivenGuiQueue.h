// A GUI call queue private to a test, whose thread drains it by hand one worker call at a time.
#pragma once

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "platform/os/GuiCallQueue.h"

namespace qm::test {

class DrivenQueue {
public:
  DrivenQueue() {
    queue.SetGuiThread();
    queue.SetWakeUpHook([this] {
      std::lock_guard lock(mutex_);
      ++queued_;
      wake_.notify_all();
    });
  }
  ~DrivenQueue() { queue.SetWakeUpHook({}); }

  // Waits until the worker has queued its next call, then runs it.
  void RunNextCall() {
    for (;;) {
      int seen;
      {
        std::lock_guard lock(mutex_);
        seen = queued_;
      }
      const size_t ran = queue.ProcessPending();
      ASSERT_LE(ran, 1u) << "the worker waits for each call before it queues the next";
      if (ran == 1) return;
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return queued_ != seen; });
    }
  }

  TGuiCallQueue queue;

private:
  std::mutex mutex_;
  std::condition_variable wake_;
  int queued_ = 0;
};

}  // namespace qm::test
