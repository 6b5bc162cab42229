/*
 * Checks that program instances sharing a name find each other, count themselves, hear of changes
 * and pass messages until one answers. Most tests hold several lists in one process and attach
 * recorders to see what arrives. Others start helper processes that can be killed or stopped, and
 * one sends raw bytes to an instance's socket. Events may arrive on other threads, so the
 * recorders lock their state and tests wait for counts rather than for a fixed time.
 */
#include "foundation/InstanceList.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/foundation/InstanceTestSupport.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using test::THelperProcess;

// Records what reaches one instance, callable from any thread.
class TRecorder {
public:
  // The answer is what Message returns to the sender. With the default 0 the instance counts as
  // not answering, and the next one is asked.
  explicit TRecorder(std::string name, int32_t answer = 0) : name_(std::move(name)), answer_(answer) {}

  void Changed(TObject*) {
    std::lock_guard<std::mutex> lock(guard_);
    ++changes_;
    arrived_.notify_all();
  }
  void Message(TObject*, int32_t msg, int32_t& result, const std::string& payload) {
    std::lock_guard<std::mutex> lock(guard_);
    log_.push_back(name_ + " " + std::to_string(msg) + " " + payload);
    handlerThread_ = std::this_thread::get_id();
    result = answer_;
  }
  // The list keeps this recorder's address in both events, so the recorder must outlive it. The
  // tests therefore declare recorders before lists.
  void Attach(TInstanceList& list) {
    list.SetOnChange(TInstanceList::TChangeEvent::Of<&TRecorder::Changed>(this));
    list.SetOnMessage(TInstanceList::TMessageEvent::Of<&TRecorder::Message>(this));
  }
  bool WaitForChanges(int count) {
    std::unique_lock<std::mutex> lock(guard_);
    // Changes are counted from the start, so one that arrived before the wait is not missed. A
    // wait that runs out returns false.
    return arrived_.wait_for(lock, 20s, [&] { return changes_ >= count; });
  }
  std::vector<std::string> Log() {
    std::lock_guard<std::mutex> lock(guard_);
    return log_;
  }
  std::thread::id HandlerThread() {
    std::lock_guard<std::mutex> lock(guard_);
    return handlerThread_;
  }

private:
  std::string name_;
  int32_t answer_;
  std::mutex guard_;
  std::condition_variable arrived_;
  int changes_ = 0;
  std::vector<std::string> log_;
  std::thread::id handlerThread_;
};

std::unique_ptr<TInstanceList> Join(const std::string& name, TRecorder* recorder = nullptr) {
  auto list = std::make_unique<TInstanceList>(name, name + "_Mutex");
  if (recorder) recorder->Attach(*list);
  return list;
}

TEST(InstanceList, CountFollowsInstancesJoiningAndLeaving) {
  auto first = Join("Count");
  EXPECT_TRUE(first->IsFirst());
  EXPECT_EQ(first->Count(), 1);
  auto second = Join("Count");
  EXPECT_FALSE(second->IsFirst());
  EXPECT_EQ(first->Count(), 2);
  EXPECT_EQ(second->Count(), 2);
  second.reset();
  EXPECT_EQ(first->Count(), 1);
  EXPECT_EQ(test::ListedSockets("Count").size(), 1u);
}

TEST(InstanceList, OthersHearOfEveryJoinAndLeave) {
  TRecorder recorder("first");
  auto first = Join("Change", &recorder);
  auto second = Join("Change");
  // The total is compared, not the changes since the last wait: 1 after the join, 2 after the
  // leave.
  EXPECT_TRUE(recorder.WaitForChanges(1));
  second.reset();
  EXPECT_TRUE(recorder.WaitForChanges(2));
}

TEST(InstanceList, MessagesBelowTheUserRangeAreNotSent) {
  TRecorder recorder("first", 1);
  auto first = Join("Range", &recorder);
  auto second = Join("Range");
  // 4095 is one below the lowest user message. It returns 0 without reaching the handler, as the
  // single log entry below shows.
  EXPECT_EQ(second->SendUserMessage(4095, "low"), 0);
  EXPECT_EQ(second->SendUserMessage(4096, "lowest user"), 1);
  EXPECT_EQ(recorder.Log(), std::vector<std::string>{"first 4096 lowest user"});
}

TEST(InstanceList, OthersAreAskedInJoiningOrderUntilOneAnswers) {
  TRecorder a("a", 0), b("b", 7), c("c", 9);
  auto listA = Join("Order", &a);
  auto listB = Join("Order", &b);
  auto listC = Join("Order", &c);
  // The explicit length 7 keeps the zero byte and what follows it, so the logs also show that
  // payloads arrive whole.
  const std::string payload("bin\0ary", 7);
  // "a" is asked first and answers 0, so "b" is asked next, and its 7 ends the round.
  EXPECT_EQ(listC->SendUserMessage(5000, payload), 7);
  EXPECT_EQ(a.Log(), std::vector<std::string>{"a 5000 " + payload});
  EXPECT_EQ(b.Log(), std::vector<std::string>{"b 5000 " + payload});
  EXPECT_TRUE(c.Log().empty()) << "the sender is not asked";
  EXPECT_EQ(listA->SendUserMessage(5001, ""), 7);
  EXPECT_EQ(c.Log().size(), 0u) << "asking stops at the first answer";
}

// A stand-in for the GUI thread: runs queued calls until stopped.
class TGuiThread {
public:
  TGuiThread() : thread_([this] { Loop(); }) {}
  ~TGuiThread() {
    // An empty function is the stop mark. It queues behind earlier calls, so those still run
    // before the thread ends.
    Post(nullptr);
    thread_.join();
  }
  void Post(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(guard_);
    calls_.push_back(std::move(call));
    queued_.notify_one();
  }
  // Runs call there and waits for it.
  void Run(std::function<void()> call) {
    std::promise<void> done;
    // Capturing by reference is sound because Run does not return before the call is done. Run
    // must not be called on this thread itself: it would wait for a loop that is busy waiting.
    Post([&] { call(); done.set_value(); });
    done.get_future().wait();
  }
  std::thread::id Id() const { return thread_.get_id(); }

private:
  void Loop() {
    for (;;) {
      std::unique_lock<std::mutex> lock(guard_);
      // The condition is tested before sleeping, so a call posted earlier is not missed.
      queued_.wait(lock, [this] { return !calls_.empty(); });
      std::function<void()> call = std::move(calls_.front());
      calls_.pop_front();
      // Unlocked before the call runs, so that the call itself can post another without deadlock.
      lock.unlock();
      if (!call) return;
      call();
    }
  }

  std::mutex guard_;
  std::condition_variable queued_;
  std::deque<std::function<void()>> calls_;
  // Declared last, so the mutex, the condition and the queue exist before the loop starts to use
  // them.
  std::thread thread_;
};

TEST(InstanceList, HandlersRunOnTheGuiThreadThroughTheDispatcher) {
  TGuiThread gui;
  TRecorder recorder("receiver", 3);
  std::unique_ptr<TInstanceList> receiver;
  gui.Run([&] {
    // The receiver is built and destroyed on the GUI thread, and its dispatcher posts handler
    // calls to that thread's queue. The test thread is free to block in SendUserMessage meanwhile.
    receiver = std::make_unique<TInstanceList>("Gui", "Gui_Mutex",
                                               [&gui](std::function<void()> call) { gui.Post(std::move(call)); });
    recorder.Attach(*receiver);
  });
  auto sender = Join("Gui");
  EXPECT_EQ(sender->SendUserMessage(4100, "x"), 3);
  EXPECT_EQ(recorder.HandlerThread(), gui.Id());
  gui.Run([&] { receiver.reset(); });
}

TEST(InstanceList, ARealProcessJoinsAndLeaves) {
  auto list = Join("Process");
  {
    THelperProcess helper({"list", "Process", "42"});
    // Reading this line also waits until the helper has joined, so the count below is not a race.
    EXPECT_EQ(helper.LineStarting("ready"), "ready first=0 count=2");
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->SendUserMessage(4096, "hello"), 42);
    EXPECT_EQ(helper.LineStarting("message"), "message 4096 hello");
  }
  // The helper's destructor at the end of the block has closed its input and waited for its exit.
  EXPECT_EQ(list->Count(), 1);
}

TEST(InstanceList, AKilledInstanceIsSkippedAndDropped) {
  THelperProcess doomed({"list", "Killed", "5"});
  ASSERT_EQ(doomed.LineStarting("ready"), "ready first=1 count=1");
  THelperProcess survivor({"list", "Killed", "6"});
  ASSERT_EQ(survivor.LineStarting("ready"), "ready first=0 count=2");
  auto list = Join("Killed");
  // SIGKILL gives the helper no chance to leave the list. It joined first, so it would also be
  // asked first; the answer 6 shows that the sender went on to the survivor.
  doomed.Kill();
  EXPECT_EQ(list->SendUserMessage(4096, "anyone"), 6);
  // Only the survivor and this list remain; the dead entry was removed.
  EXPECT_EQ(test::ListedSockets("Killed").size(), 2u);
  EXPECT_EQ(list->Count(), 2);
}

TEST(InstanceList, AHungInstanceIsSkippedAfterABoundedWait) {
  THelperProcess hung({"list", "Hung", "5"});
  ASSERT_EQ(hung.LineStarting("ready"), "ready first=1 count=1");
  THelperProcess awake({"list", "Hung", "6"});
  ASSERT_EQ(awake.LineStarting("ready"), "ready first=0 count=2");
  auto list = Join("Hung");
  // A stopped process still exists but cannot answer, so the 6 has to come from the second helper
  // after the wait for the first runs out.
  ASSERT_TRUE(hung.Stop());
  EXPECT_EQ(list->SendUserMessage(4096, "anyone"), 6);
  EXPECT_EQ(list->Count(), 3) << "a hung instance is still present";
  // Lets the helper run again, so that it can react when its destructor closes its input.
  hung.Signal(SIGCONT);
}

TEST(InstanceList, MalformedRequestsAreDroppedUnanswered) {
  TRecorder recorder("receiver", 1);
  auto receiver = Join("Malformed", &recorder);
  const std::string socketName = test::ListedSockets("Malformed").at(0);
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"a probe that sends nothing", ""},
      {"half a header", std::string(6, '\0')},
      {"a payload size over the cap", test::Frame(test::kUserMessageFrame, 4096, 0xFFFFFFF0u, "")},
      {"a payload just over the cap", test::Frame(test::kUserMessageFrame, 4096, TInstanceList::kMaxPayload + 1, "")},
      {"fewer payload bytes than announced", test::Frame(test::kUserMessageFrame, 4096, 10, "abc")},
      {"a message below the user range", test::Frame(test::kUserMessageFrame, 17, 0, "")},
      {"an unknown kind", test::Frame(9, 4096, 0, "")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(test::SendRawBytes(socketName, row.bytes).answered);
  }
  EXPECT_TRUE(recorder.Log().empty());
  // A correct frame after the bad ones shows that the receiver still serves requests.
  const test::TRawAnswer answer = test::SendRawBytes(socketName, test::Frame(test::kUserMessageFrame, 4096, 2, "ok"));
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.result, 1);
  EXPECT_EQ(recorder.Log(), std::vector<std::string>{"receiver 4096 ok"});
}

}  // namespace
}  // namespace qm
