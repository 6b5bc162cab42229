// The smooth-scroll stepper as a worker thread.
#include "editor/control/SmoothScrollWorker.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "editor/control/SmoothScrollManager.h"
#include "platform/os/GuiCallQueue.h"

namespace qm {

TSmoothScrollWorker::TSmoothScrollWorker(TGuiCallQueue& queue) : queue_(queue) {
  thread_ = std::thread([this] { Run(); });
}

TSmoothScrollWorker::~TSmoothScrollWorker() {
  FinishCurrent();
  WaitIdle();
  terminated_ = true;
  Wake();
  thread_.join();
}

void TSmoothScrollWorker::Run() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      idle_ = true;
      signal_.wait(lock, [&] { return signalled_; });
      signalled_ = false;
    }
    if (terminated_) return;
    while (manager_.load()) {
      // An abandoned queue runs no more steps: the scroll is dropped so the GUI side's waits end.
      if (!queue_.Synchronize([this] { StepOnGuiThread(); })) manager_ = nullptr;
    }
  }
}

void TSmoothScrollWorker::StepOnGuiThread() {
  TSmoothScrollManager* manager = manager_.load();
  if (!manager) return;
  if (!manager->Active()) {
    manager_ = nullptr;
    return;
  }
  stepping_ = true;
  // Raised again in the worker, a failure would end the process: the scroll stops instead.
  try {
    manager->Step();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: a smooth-scroll step failed: %s\n", error.what());
    manager_ = nullptr;
  } catch (...) {
    std::fprintf(stderr, "quarnel: a smooth-scroll step failed\n");
    manager_ = nullptr;
  }
  stepping_ = false;
}

void TSmoothScrollWorker::Wake() {
  {
    std::lock_guard lock(mutex_);
    idle_ = false;
    signalled_ = true;
  }
  signal_.notify_one();
}

void TSmoothScrollWorker::WaitIdle() {
  // Inside a step the worker waits for this call to return: it is busy, not idle, and it
  // reads the manager again before its next call.
  if (stepping_) return;
  while (!idle_.load()) {
    if (queue_.ProcessPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TSmoothScrollWorker::SetManager(TSmoothScrollManager* manager) {
  if (manager == manager_.load()) return;
  FinishCurrent();
  WaitIdle();
  manager_ = manager;
  if (!stepping_) Wake();
}

void TSmoothScrollWorker::FinishCurrent() {
  TSmoothScrollManager* manager = manager_.exchange(nullptr);
  if (manager) manager->Finish();
}

void TSmoothScrollWorker::Forget(TSmoothScrollManager* manager) {
  if (manager) manager_.compare_exchange_strong(manager, nullptr);
}

}  // namespace qm
