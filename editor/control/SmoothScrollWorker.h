// The smooth-scroll stepper as a worker thread: woken by an event, it has the GUI thread run
// one step per synchronous call of the GUI call queue, so the pace is that of the GUI thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "editor/control/SmoothScrollThread.h"

namespace qm {

class TGuiCallQueue;

class TSmoothScrollWorker : public TSmoothScrollThread {
public:
  // Starts the thread. The queue must outlive the worker.
  explicit TSmoothScrollWorker(TGuiCallQueue& queue);
  // GUI thread: finishes the running scroll and ends the thread.
  ~TSmoothScrollWorker() override;
  // Deleted because the thread refers to this object.
  TSmoothScrollWorker(const TSmoothScrollWorker&) = delete;
  TSmoothScrollWorker& operator=(const TSmoothScrollWorker&) = delete;

  void SetManager(TSmoothScrollManager* manager) override;
  void FinishCurrent() override;
  void Forget(TSmoothScrollManager* manager) override;
  TSmoothScrollManager* Manager() const override { return manager_.load(); }

  // The thread waits for work.
  bool Idle() const { return idle_.load(); }

private:
  void Run();
  // On the GUI thread, for the worker's call: one step, or the end of a finished scroll.
  void StepOnGuiThread();
  void Wake();
  // GUI thread: serves the queue until the worker waits for work again.
  void WaitIdle();

  TGuiCallQueue& queue_;
  std::atomic<TSmoothScrollManager*> manager_{nullptr};
  std::atomic<bool> idle_{false};
  std::atomic<bool> terminated_{false};
  // Set while a step runs on the GUI thread; the worker then waits for that very call.
  bool stepping_ = false;
  std::mutex mutex_;
  std::condition_variable signal_;
  bool signalled_ = false;  // auto-reset
  std::thread thread_;
};

}  // namespace qm
