/*
 * Runs jobs on a worker thread and checks how starting, waiting for idle and destroying work
 * together. The waiting side is not just blocked: on each turn it calls OnWait and serves calls
 * that the worker synchronises to it, without which some of these jobs could never end.
 */
#include "foundation/DbgThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/os/GuiCallQueue.h"

namespace qm {
namespace {

class DbgThread : public testing::Test {
public:
  void CountJob() { ++jobs; }
  void JobThatCallsTheGuiThread() {
    ++jobs;
    GuiCallQueue().Synchronize([this] { guiCallThread = std::this_thread::get_id(); });
  }
  void JobThatWaitsForRelease() {
    while (!released) std::this_thread::yield();
    ++jobs;
  }
  void CountWait() { ++waits; }
  void ReleaseJob() { released = true; }

  // Atomic because the worker and the test thread both touch these while a job is running.
  std::atomic<int> jobs{0};
  std::atomic<int> waits{0};
  std::atomic<bool> released{false};
  std::thread::id guiCallThread;
};

TEST_F(DbgThread, StartOnAnIdleThreadRunsTheJobOnce) {
  TDbgThread thread;
  thread.OnExecute = TMethod<void()>::Of<&DbgThread::CountJob>(this);
  thread.WaitForIdle();
  thread.Start();
  thread.WaitForIdle();
  EXPECT_TRUE(thread.Idle());
  EXPECT_EQ(jobs, 1);
  thread.Start();
  thread.WaitForIdle();
  EXPECT_EQ(jobs, 2);
}

TEST_F(DbgThread, DestroyingAnIdleThreadRunsNoJob) {
  {
    TDbgThread thread;
    thread.OnExecute = TMethod<void()>::Of<&DbgThread::CountJob>(this);
  }
  EXPECT_EQ(jobs, 0);
}

TEST_F(DbgThread, WaitForIdleServesAWorkerBlockedInASynchronisedCall) {
  TDbgThread thread;
  thread.OnExecute = TMethod<void()>::Of<&DbgThread::JobThatCallsTheGuiThread>(this);
  thread.Start();
  thread.WaitForIdle();
  EXPECT_EQ(jobs, 1);
  // The job started on the worker, but its synchronised call ran on the thread inside WaitForIdle.
  EXPECT_EQ(guiCallThread, std::this_thread::get_id());
}

TEST_F(DbgThread, DestroyingABusyThreadWaitsForItsJobAndCallsOnWaitMeanwhile) {
  {
    TDbgThread thread;
    thread.OnExecute = TMethod<void()>::Of<&DbgThread::JobThatWaitsForRelease>(this);
    // Only a turn of the destructor's wait can let the job finish.
    thread.OnWait = TMethod<void()>::Of<&DbgThread::ReleaseJob>(this);
    thread.Start();
  }
  EXPECT_EQ(jobs, 1);
}

TEST_F(DbgThread, OnWaitIsCalledOnEveryTurnWhileTheWorkerIsBusy) {
  TDbgThread thread;
  thread.OnExecute = TMethod<void()>::Of<&DbgThread::JobThatWaitsForRelease>(this);
  thread.OnWait = TMethod<void()>::Of<&DbgThread::CountWait>(this);
  thread.Start();
  // Frees the job only after three OnWait calls, so WaitForIdle cannot return sooner. More turns
  // may pass before the release is seen, hence the check for at least 3.
  std::thread releaser([this] {
    while (waits < 3) std::this_thread::yield();
    released = true;
  });
  thread.WaitForIdle();
  releaser.join();
  EXPECT_GE(waits, 3);
  EXPECT_EQ(jobs, 1);
}

}  // namespace
}  // namespace qm
