// A reusable worker thread that sleeps until started, runs one job, and sleeps again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"

namespace qm {

// The worker starts at construction and goes idle. Start runs DoWork once on it; a Start while a
// job runs queues one more run. The GUI thread waits with WaitForIdle, which keeps serving the GUI
// call queue, so a worker blocked in a synchronised call cannot deadlock it.
//
// A class that overrides DoWork must call Shutdown first in its destructor: the worker would
// otherwise run the job on an object whose derived part is already gone.
class TDbgThread : public TObject {
public:
  TDbgThread();
  // Waits for the current job to end; an idle thread runs no job on its way out.
  ~TDbgThread() override;
  // Deleted so that one worker belongs to one object.
  TDbgThread(const TDbgThread&) = delete;
  TDbgThread& operator=(const TDbgThread&) = delete;

  // Clears Idle and wakes the worker for one run of DoWork.
  void Start();
  // For the GUI thread: returns once the worker is idle. Each turn while it is busy runs the GUI
  // calls that workers have queued, calls OnWait and sleeps 1 ms.
  virtual void WaitForIdle();

  bool Idle() const { return idle_; }
  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }

  // Called by the base job on the worker thread.
  TMethod<void()> OnExecute;
  // Called by WaitForIdle on every turn.
  TMethod<void()> OnWait;

protected:
  virtual void DoWork();
  // Runs call on the GUI thread while this worker waits; what it throws is raised again here.
  // False when the GUI call queue was abandoned and the call did not run.
  static bool Synchronize(const std::function<void()>& call);
  // Waits for the current job, then stops the worker and joins it. Idempotent.
  void Shutdown();

private:
  void Execute();

  // WakeEvent: an automatic-reset event, initially not signalled.
  std::mutex wakeMutex_;
  std::condition_variable wakeCondition_;
  bool wakeSignalled_ = false;

  std::atomic<bool> idle_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::thread thread_;  // last, so the worker starts after every other member exists
};

}  // namespace qm
