/*
 * Checks that a Qt event loop wakes up to run calls queued from other threads. The test's own
 * thread runs the loop, and a queued call ends it.
 */
#include "platform/gui/GuiCallQueueQt.h"

#include <gtest/gtest.h>

#include <QEventLoop>

#include <thread>

namespace qm {
namespace {

TEST(GuiCallQueueQt, RunningEventLoopServesAWorkersSynchronousCall) {
  TGuiCallQueue queue;
  TGuiCallQueueQt wakeUp(queue);
  QEventLoop loop;
  std::thread::id ranOn;
  bool served = false;
  std::thread worker([&] {
    served = queue.Synchronize([&] { ranOn = std::this_thread::get_id(); });
    // Back on the GUI thread, after the worker has seen its call finish.
    queue.Queue([&] { loop.quit(); });
  });
  loop.exec();
  worker.join();
  EXPECT_TRUE(served);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(GuiCallQueueQt, CallsQueuedBeforeTheWakeUpExistedRunOnceTheLoopRuns) {
  TGuiCallQueue queue;
  int ran = 0;
  queue.Queue([&] { ++ran; });
  TGuiCallQueueQt wakeUp(queue);
  QEventLoop loop;
  // Queued after the increment and run in order, so once the loop has ended the increment must
  // have happened.
  queue.Queue([&] { loop.quit(); });
  loop.exec();
  EXPECT_EQ(ran, 1);
}

TEST(GuiCallQueueQt, ManyWorkersCallingAtOnceAreAllServedInTheirOwnOrder) {
  TGuiCallQueue queue;
  TGuiCallQueueQt wakeUp(queue);
  QEventLoop loop;
  constexpr int kWorkers = 4, kCalls = 200;
  std::vector<std::vector<int>> seen(kWorkers);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < kCalls; ++i) queue.Synchronize([&, w, i] { seen[w].push_back(i); });
    });
  // Joining needs its own thread: the workers block until the loop serves their calls, so waiting
  // for them on the loop's thread would never end. The push_backs need no lock, as they all run on
  // that one thread.
  std::thread closer([&] {
    for (auto& worker : workers) worker.join();
    queue.Queue([&] { loop.quit(); });
  });
  loop.exec();
  closer.join();
  for (int w = 0; w < kWorkers; ++w) {
    ASSERT_EQ(seen[w].size(), static_cast<size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i) EXPECT_EQ(seen[w][i], i);
  }
}

}  // namespace
}  // namespace qm
