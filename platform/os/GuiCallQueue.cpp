// The queue through which worker threads run code on the GUI thread.
#include "platform/os/GuiCallQueue.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace qm {

namespace {

void ReportLostError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnel: a queued GUI call failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: a queued GUI call failed\n");
  }
}

}  // namespace

TGuiCallQueue::~TGuiCallQueue() {
  // Abandoning comes first, since workers whose calls never started would otherwise keep waiters_
  // above 0 for good.
  Abandon();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return waiters_ == 0; });
}

void TGuiCallQueue::SetGuiThread() {
  std::lock_guard lock(mutex_);
  guiThread_ = std::this_thread::get_id();
}

bool TGuiCallQueue::IsGuiThread() const {
  {
    std::lock_guard lock(mutex_);
    if (guiThread_) return *guiThread_ == std::this_thread::get_id();
  }
  return ::gettid() == ::getpid();
}

bool TGuiCallQueue::Push(const std::shared_ptr<TCall>& call) {
  std::lock_guard lock(mutex_);
  if (abandoned_) return false;
  calls_.push_back(call);
  // Counted from here, so the destructor cannot free the queue under a worker about to wait.
  if (call->waited) ++waiters_;
  return true;
}

void TGuiCallQueue::WakeUp() {
  // The lock is held while the hook runs, which makes SetWakeUpHook wait for a hook in progress.
  std::lock_guard lock(hookMutex_);
  if (wakeUpHook_) wakeUpHook_();
}

bool TGuiCallQueue::Synchronize(std::function<void()> call) {
  // Waiting here would deadlock, because this thread is the one that drains the queue. The call
  // therefore runs directly, ahead of those already queued, and its exception goes straight to the
  // caller.
  if (IsGuiThread()) {
    if (Abandoned()) return false;
    call();
    return true;
  }
  auto entry = std::make_shared<TCall>();
  entry->function = std::move(call);
  entry->waited = true;
  if (!Push(entry)) return false;
  WakeUp();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return entry->finished || (abandoned_ && !entry->started); });
  // Counted down before the rethrow, so a failed call also releases the destructor, which the
  // notification wakes.
  --waiters_;
  finished_.notify_all();
  if (!entry->finished) return false;
  if (entry->error) std::rethrow_exception(entry->error);
  return true;
}

void TGuiCallQueue::Queue(std::function<void()> call) {
  auto entry = std::make_shared<TCall>();
  entry->function = std::move(call);
  if (Push(entry)) WakeUp();
}

size_t TGuiCallQueue::ProcessPending() {
  if (!IsGuiThread()) return 0;
  size_t budget;
  {
    std::lock_guard lock(mutex_);
    // With three calls queued, the first of which queues another, three run and one is left.
    budget = calls_.size();
  }
  size_t ran = 0;
  for (; ran < budget; ++ran) {
    std::shared_ptr<TCall> entry;
    {
      std::lock_guard lock(mutex_);
      // The queue can run dry before the budget does, when a call abandons it or calls
      // ProcessPending itself.
      if (calls_.empty()) break;
      entry = std::move(calls_.front());
      calls_.pop_front();
      entry->started = true;
    }
    std::exception_ptr error;
    try {
      // Runs without mutex_, so the call may queue further calls or ask IsGuiThread without
      // deadlock.
      entry->function();
    } catch (...) {
      error = std::current_exception();
    }
    if (error && !entry->waited) ReportLostError(error);
    // The worker's captures die when it returns, so the function goes before it is released.
    entry->function = nullptr;
    std::lock_guard lock(mutex_);
    // Error and finished change under one lock, so a worker that sees finished also sees the
    // error.
    entry->error = std::move(error);
    entry->finished = true;
    finished_.notify_all();
  }
  return ran;
}

void TGuiCallQueue::SetWakeUpHook(std::function<void()> hook) {
  // Declared outside the lock's scope so that the old hook's captures are destroyed after
  // hookMutex_ is released.
  std::function<void()> previous;
  {
    std::lock_guard lock(hookMutex_);
    previous = std::exchange(wakeUpHook_, std::move(hook));
  }
}

void TGuiCallQueue::Abandon() {
  // The dropped functions are destroyed after the lock is released, since destructors of their
  // captures might call back into the queue.
  std::deque<std::shared_ptr<TCall>> dropped;
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    dropped.swap(calls_);
    finished_.notify_all();
  }
}

bool TGuiCallQueue::Abandoned() const {
  std::lock_guard lock(mutex_);
  return abandoned_;
}

TGuiCallQueue& GuiCallQueue() {
  static TGuiCallQueue* queue = new TGuiCallQueue;
  return *queue;
}

}  // namespace qm
