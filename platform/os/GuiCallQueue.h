// The queue through which worker threads run code on the GUI thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace qm {

// Calls from workers wait here until the GUI thread drains the queue: the toolkit's event loop
// (woken through the wake-up hook) and every GUI-side wait loop call ProcessPending.
//
// The GUI thread is the one named by the last SetGuiThread call; until then it is the process's
// main thread (the thread whose id is the process id), never simply "the first caller", because a
// worker that happened to come first would then run GUI code itself.
//
// An exception thrown by a synchronous call is caught on the GUI thread and raised again in the
// waiting worker. One thrown by an asynchronous call has nobody to go to: it is written to stderr
// and dropped, so no exception ever leaves ProcessPending.
class TGuiCallQueue {
public:
  TGuiCallQueue() = default;
  // Abandons the queue and waits until every released worker has left it.
  ~TGuiCallQueue();
  // Deleted so that waiting workers always refer to one queue.
  TGuiCallQueue(const TGuiCallQueue&) = delete;
  TGuiCallQueue& operator=(const TGuiCallQueue&) = delete;

  // Makes the calling thread the GUI thread.
  void SetGuiThread();
  bool IsGuiThread() const;

  // Runs call on the GUI thread and returns once it has run: at once when called there, else
  // after the GUI thread has served it. False when the queue was abandoned before the call ran
  // (the call then never runs).
  bool Synchronize(std::function<void()> call);
  // Queues call for the GUI thread and returns at once. Dropped when the queue is abandoned.
  void Queue(std::function<void()> call);
  // On the GUI thread: runs the calls queued before it began, in order, and returns how many ran.
  // Calls queued meanwhile wait for the next turn, so a call that queues itself cannot starve the
  // caller. Elsewhere it runs nothing.
  size_t ProcessPending();

  // Called (outside the queue's lock, on the queuing thread) whenever a call is queued. The hook
  // must not use this queue; once SetWakeUpHook returns, the previous hook is no longer running.
  void SetWakeUpHook(std::function<void()> hook);

  // For shutdown: drops every queued call, releases every waiting worker (their Synchronize
  // returns false) and refuses later calls.
  void Abandon();
  bool Abandoned() const;

private:
  struct TCall {
    std::function<void()> function;
    bool waited = false;   // a worker waits in Synchronize for it
    bool started = false;  // a started call may use the worker's stack: Abandon cannot release it
    bool finished = false;
    std::exception_ptr error;
  };

  bool Push(const std::shared_ptr<TCall>& call);
  void WakeUp();

  mutable std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<TCall>> calls_;
  std::optional<std::thread::id> guiThread_;
  bool abandoned_ = false;
  int waiters_ = 0;

  std::mutex hookMutex_;
  std::function<void()> wakeUpHook_;
};

// The process-wide queue. It is never destroyed, so workers still running at exit find it intact.
TGuiCallQueue& GuiCallQueue();

}  // namespace qm
