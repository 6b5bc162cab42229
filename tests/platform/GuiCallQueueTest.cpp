/*
 * Exercises TGuiCallQueue with the test's main thread as the GUI thread and short-lived workers as
 * callers. A worker's Synchronize blocks until ProcessPending on the GUI thread has run the call
 * or Abandon has given it up, so tests with a waiting worker must serve or abandon the queue
 * before they join it. Queue returns without waiting, and its calls run in a later ProcessPending.
 */
#include "platform/os/GuiCallQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qm {
namespace {

// Serves queue on this (the GUI) thread until done is true.
template <class Done>
void ServeUntil(TGuiCallQueue& queue, Done done) {
  // Polls with a short pause, so done has to become true through the worker; flags set over there
  // are atomic because both threads touch them.
  while (!done()) {
    queue.ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(GuiCallQueue, TheMainThreadIsTheGuiThreadUntilAnotherIsNamed) {
  TGuiCallQueue queue;
  EXPECT_TRUE(queue.IsGuiThread());
  bool workerIsGui = true;
  // Joining at once makes the plain bool readable here without a lock.
  std::thread([&] { workerIsGui = queue.IsGuiThread(); }).join();
  EXPECT_FALSE(workerIsGui);
  std::thread([&] { queue.SetGuiThread(); }).join();
  EXPECT_FALSE(queue.IsGuiThread());
}

TEST(GuiCallQueue, SynchronizeOnTheGuiThreadRunsAtOnce) {
  TGuiCallQueue queue;
  int ran = 0;
  EXPECT_TRUE(queue.Synchronize([&] { ++ran; }));
  EXPECT_EQ(ran, 1);
  // Nothing is left in the queue: the GUI thread runs the call directly, since waiting for itself
  // would never end.
  EXPECT_EQ(queue.ProcessPending(), 0u);
}

TEST(GuiCallQueue, AWorkersSynchronizeRunsOnTheGuiThreadAndWaitsForIt) {
  TGuiCallQueue queue;
  std::thread::id ranOn;
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    queue.Synchronize([&] { ranOn = std::this_thread::get_id(); });
    returned = true;
  });
  // Serving comes before join; the other way round nobody would run the call and both threads
  // would wait forever.
  ServeUntil(queue, [&] { return returned.load(); });
  worker.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(GuiCallQueue, AnExceptionOfASynchronousCallIsRaisedAgainInTheWorker) {
  TGuiCallQueue queue;
  std::atomic<bool> done{false};
  std::string caught;
  std::thread worker([&] {
    try {
      queue.Synchronize([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    done = true;
  });
  ServeUntil(queue, [&] { return done.load(); });
  worker.join();
  EXPECT_EQ(caught, "refused");
}

TEST(GuiCallQueue, AnExceptionOfAnAsynchronousCallStaysInsideProcessPending) {
  TGuiCallQueue queue;
  int after = 0;
  queue.Queue([] { throw std::runtime_error("nobody listens"); });
  queue.Queue([&] { ++after; });
  // The count of 2 includes the call that threw, and the one after it still runs.
  EXPECT_NO_THROW(EXPECT_EQ(queue.ProcessPending(), 2u));
  EXPECT_EQ(after, 1);
}

TEST(GuiCallQueue, QueuedCallsRunInOrderAndOnlyThoseQueuedBeforeTheTurn) {
  TGuiCallQueue queue;
  std::vector<int> order;
  queue.Queue([&] { order.push_back(1); });
  queue.Queue([&] {
    order.push_back(2);
    queue.Queue([&] { order.push_back(3); });
  });
  // The call queued during the turn waits for the next one. Otherwise a call that queues itself
  // again could keep a turn from ending.
  EXPECT_EQ(queue.ProcessPending(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.ProcessPending(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(GuiCallQueue, ProcessPendingOffTheGuiThreadRunsNothing) {
  TGuiCallQueue queue;
  int ran = 0;
  queue.Queue([&] { ++ran; });
  // Starts at 1 so that the 0 checked below must come from the call.
  size_t ranElsewhere = 1;
  std::thread([&] { ranElsewhere = queue.ProcessPending(); }).join();
  EXPECT_EQ(ranElsewhere, 0u);
  EXPECT_EQ(ran, 0);
}

TEST(GuiCallQueue, TheWakeUpHookIsCalledForEveryQueuedCall) {
  TGuiCallQueue queue;
  std::atomic<int> wakeUps{0};
  queue.SetWakeUpHook([&] { ++wakeUps; });
  queue.Queue([] {});
  std::atomic<bool> done{false};
  std::thread worker([&] {
    queue.Synchronize([] {});
    done = true;
  });
  ServeUntil(queue, [&] { return done.load(); });
  worker.join();
  // One wake-up comes from Queue on this thread and one from the worker's Synchronize.
  EXPECT_EQ(wakeUps, 2);
  queue.SetWakeUpHook(nullptr);
  queue.Queue([] {});
  EXPECT_EQ(wakeUps, 2);
}

TEST(GuiCallQueue, AbandonReleasesAWorkerBlockedInSynchronize) {
  TGuiCallQueue queue;
  std::atomic<bool> queued{false};
  // The hook tells that the call has been queued, so Abandon below meets a pending call and not a
  // worker that has yet to arrive.
  queue.SetWakeUpHook([&] { queued = true; });
  bool ran = false;
  bool served = true;
  std::thread worker([&] { served = queue.Synchronize([&] { ran = true; }); });
  while (!queued) std::this_thread::yield();
  queue.Abandon();
  worker.join();
  EXPECT_FALSE(served);
  EXPECT_FALSE(ran);
}

TEST(GuiCallQueue, AnAbandonedQueueRefusesNewCalls) {
  TGuiCallQueue queue;
  queue.Abandon();
  int ran = 0;
  // Refused even on the GUI thread, where a live queue would have run the call at once.
  EXPECT_FALSE(queue.Synchronize([&] { ++ran; }));
  queue.Queue([&] { ++ran; });
  bool served = true;
  std::thread([&] { served = queue.Synchronize([&] { ++ran; }); }).join();
  EXPECT_FALSE(served);
  EXPECT_EQ(queue.ProcessPending(), 0u);
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace qm
