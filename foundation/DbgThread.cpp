// A reusable worker thread that sleeps until started, runs one job, and sleeps again.
#include "foundation/DbgThread.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "platform/os/GuiCallQueue.h"

namespace qm {

namespace {

void ServeGuiTurn() {
  GuiCallQueue().ProcessPending();
}

void SleepOneTurn() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace

TDbgThread::TDbgThread() : thread_([this] { Execute(); }) {}

TDbgThread::~TDbgThread() { Shutdown(); }

void TDbgThread::Start() {
  std::lock_guard lock(wakeMutex_);
  idle_ = false;
  wakeSignalled_ = true;
  wakeCondition_.notify_one();
}

void TDbgThread::WaitForIdle() {
  while (!idle_) {
    ServeGuiTurn();
    if (OnWait) OnWait();
    SleepOneTurn();
  }
}

void TDbgThread::DoWork() {
  if (OnExecute) OnExecute();
}

bool TDbgThread::Synchronize(const std::function<void()>& call) { return GuiCallQueue().Synchronize(call); }

void TDbgThread::Shutdown() {
  if (!thread_.joinable()) return;
  WaitForIdle();
  Terminate();
  Start();
  // A Start from elsewhere may have slipped in before Terminate: keep serving the GUI calls of
  // that last job instead of blocking in join.
  while (!finished_) {
    ServeGuiTurn();
    SleepOneTurn();
  }
  thread_.join();
}

void TDbgThread::Execute() {
  for (;;) {
    {
      std::unique_lock lock(wakeMutex_);
      // Idle only when no Start is pending: otherwise WaitForIdle could return before that job.
      if (!wakeSignalled_) idle_ = true;
      wakeCondition_.wait(lock, [&] { return wakeSignalled_; });
      wakeSignalled_ = false;
    }
    if (terminated_) break;
    // The worker is the boundary: nothing it throws may leave the thread.
    try {
      DoWork();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quarnel: a worker thread's job failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "quarnel: a worker thread's job failed\n");
    }
  }
  idle_ = true;
  finished_ = true;
}

}  // namespace qm
