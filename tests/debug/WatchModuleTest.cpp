// Watches against the real debugger module: Japanese scripts in each character code, watched in
// the code of the script.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "debug/DBOutputMonitorThread.h"
#include "debug/DebugPort.h"
#include "debug/QnSimpleServerThread.h"
#include "debug/ReDizodSocket.h"
#include "debug/session/VarCache.h"
#include "debug/session/WatchList.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/GuiCallQueue.h"
#include "tests/debug/ModuleEnvironment.h"
#include "tests/debug/SocketTestSupport.h"

namespace qm {
namespace {

using Texts = std::vector<std::u16string>;

using test::kModuleFixtures;
using test::ModuleEnvironment;

// The session's part in this test: the commands go out on the socket under one lock, the watch
// results go to the watch list, the statements to the test.
class WatchSession : public TDebugCommandChannel, public TDebugRecordHandler {
public:
  explicit WatchSession(TWatchList& list) : list_(list) {}

  // Each call sends its frames under sendLock_, so frames from two callers cannot interleave on
  // the socket. While socket is still null the frames are dropped.
  void SendCommandFrames(std::string_view frames) override {
    std::lock_guard guard(sendLock_);
    if (socket) socket->Send(frames.data(), static_cast<int>(frames.size()));
  }

  bool AcceptsRecords() override { return true; }
  // Queues the line for NextStatement. The queue is changed under the same mutex the waiter holds
  // while it tests for an empty queue, so a line arriving between that test and the wait is not
  // lost.
  void ModuleWillRunStatement(const TStatementRecord& record) override {
    std::lock_guard guard(mutex_);
    lines_.push_back(record.line);
    arrived_.notify_all();
  }
  void ModuleDidEnterSub() override {}
  void ModuleDidLeaveSub() override {}
  void ModuleDidFindConditionTrue(int32_t) override {}
  void ModuleDidEndConditions() override {}
  void ModuleDidEvaluateWatch(const TWatchResultRecord& record) override { list_.ModuleDidEvaluateWatch(record); }
  void ModuleDidFailWatch(int32_t index, std::string_view message) override { list_.ModuleDidFailWatch(index, message); }
  void ModuleDidLoadFile(std::string_view) override {}

  // The line of the next statement; 0 when the module fell silent (a safety net, not a measure).
  int32_t NextStatement() {
    // A line queued earlier is returned at once, and the predicate keeps a spurious wakeup from
    // ending the wait. The 0 on timeout also ends the stepping loop of the test.
    std::unique_lock guard(mutex_);
    if (!arrived_.wait_for(guard, std::chrono::seconds(20), [&] { return !lines_.empty(); })) return 0;
    const int32_t line = lines_.front();
    lines_.pop_front();
    return line;
  }

  // Null until the module has connected. The reader works on this object, so it has to be set
  // before reading starts and may be closed only after reading stops.
  std::unique_ptr<TReDizodSocket> socket;

private:
  TWatchList& list_;
  std::mutex sendLock_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<int32_t> lines_;
};

// Serves the GUI calls, which bring the results, until every watch has one.
bool WaitForResults(const TWatchList& list) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    // Results are applied only while this call runs, so a loop that merely slept and looked at the
    // states would run into the limit.
    GuiCallQueue().ProcessPending();
    bool all = true;
    for (int32_t i = 0; i < list.Count(); ++i) all = all && list.Items(i).State() != TWatchResultState::None;
    if (all) return true;
    // The limit is tested after the states, so a list completed in the last pass still counts as
    // success. An empty list succeeds in the first pass.
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

struct Fixture {
  const char* script;
  TCharCode code;
  int32_t lastLine = 4;  // the print after the assignments
};

class WatchModuleTest : public testing::TestWithParam<Fixture> {};

TEST_P(WatchModuleTest, WatchesOfAJapaneseScriptShowTheSameTextInEveryCode) {
  TWatchList list;
  WatchSession session(list);
  list.SetChannel(&session);
  // Tells the list the script's code. The first three watches give ccUnknown for both of their own
  // codes and leave the choice to this and to detection.
  list.OnGetCharCode = [&](TCharCode& code) { code = GetParam().code; };
  list.AddWatch(u"$s", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  list.AddWatch(u"@a", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  list.AddWatch(u"$h{'日本'}", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  // Differs from the watch before it only in the last argument, which names the script's code
  // outright. Both have to end in the same text.
  list.AddWatch(u"$h{'日本'}", true, TCharCode::ccUnknown, GetParam().code, TWatchStyle::Default);

  TQnSimpleServerThread server;
  // Port 0 asks the system for a free port, so the number handed to the child below can be read
  // only after listening has started.
  server.SetPort(0);
  server.ResetFlags();
  ASSERT_TRUE(server.StartListening()) << server.LastError();
  TChildProcess child;
  // The -d:ReDizod switch makes Perl run the script under Devel::ReDizod. Port and secret reach
  // the module through the environment, and the script's own output is discarded.
  ASSERT_TRUE(child.Start({.argv = {"perl", "-d:ReDizod", GetParam().script},
                           .workingDirectory = kModuleFixtures,
                           .environment = ModuleEnvironment(server.ListeningPort(), server.Secret()),
                           .input = TChildStream::Null,
                           .output = TChildStream::Null,
                           .error = TChildStream::Null}));
  ASSERT_TRUE(server.WaitForConnection(&child)) << server.LastError();
  TDebugConnection connection = server.TakeConnection();
  server.StopListening();
  // Release gives up the connection's hold on the socket, so the session's TReDizodSocket is the
  // one left to close it.
  session.socket = std::make_unique<TReDizodSocket>(connection.socket.Release());
  TDBOutputMonitorThread reader(session);
  reader.StartReading(*session.socket, connection.received);

  session.SendCommandFrames(test::Frame(""));
  list.SetActive(true);
  // The watches were added while the session had no socket, so nothing sent then could have
  // reached the module. They go out here, before the first step.
  list.SendAll();
  bool watched = false;
  for (int32_t line = session.NextStatement(); line != 0; line = session.NextStatement()) {
    if (line == GetParam().lastLine) {
      watched = true;
      list.RefreshWatches();
      ASSERT_TRUE(WaitForResults(list));
      EXPECT_EQ(list.Items(0).DisplayText(), u"表示テスト");
      // An array gives one result line per element.
      EXPECT_EQ(list.Items(1).ResultLines(), (Texts{u"表示", u"テスト"}));
      EXPECT_EQ(list.Items(2).State(), TWatchResultState::Scalar) << "the Japanese key is found";
      EXPECT_EQ(list.Items(2).DisplayText(), u"表示テスト");
      EXPECT_EQ(list.Items(3).DisplayText(), u"表示テスト");
      // The text is read straight after Evaluate, without WaitForResults, so the result has to be
      // in place when Evaluate returns. The added '!' tells this result from that of the watches
      // on the same element.
      list.QuickWatch().Evaluate(u"$h{'日本'} . '!'", TCharCode::ccUnknown);
      EXPECT_EQ(list.QuickWatch().DisplayText(), u"表示テスト!");
      list.QuickWatch().Evaluate(u"keys %h", TCharCode::ccUnknown);
      // The answer is the number of keys and not the key itself, so the expression is evaluated in
      // scalar context.
      EXPECT_EQ(list.QuickWatch().DisplayText(), u"1");
      // A variable's hint keeps what the quick watch brought, in the result code detected and in
      // the script's own code, and shows the same text as the watches.
      for (const TCharCode code : {TCharCode::ccUnknown, GetParam().code}) {
        SCOPED_TRACE(static_cast<int>(code));
        // A fresh cache for each code, so that entries from the first round cannot satisfy the
        // lookups of the second.
        TVarCache cache;
        for (const char16_t* name : {u"$s", u"@a", u"%h"}) {
          list.QuickWatch().Evaluate(name, code, code);
          // The quick watch holds one result at a time, so it has to be stored before the next
          // name is evaluated.
          cache.Add(list.QuickWatch());
        }
        // Asserted because the next line dereferences the pointer.
        ASSERT_NE(cache.TryGet(u"$s", code), nullptr);
        EXPECT_EQ(cache.TryGet(u"$s", code)->DisplayText, list.Items(0).DisplayText());
        EXPECT_EQ(cache.TryGet(u"@a", code)->ResultLines, list.Items(1).ResultLines());
        EXPECT_EQ(cache.TryGet(u"%h", code)->State, TWatchResultState::Hash);
        // A hash lists key and value as separate lines, so its single pair gives two.
        EXPECT_EQ(cache.TryGet(u"%h", code)->ResultLines, (Texts{u"日本", u"表示テスト"}));
      }
    }
    // Also sent for the last line, since the script has to run to its end before the wait for the
    // child below can return.
    session.SendCommandFrames(TDebugCommand(kCommandNext).Bytes());
    if (line == GetParam().lastLine) break;
  }
  EXPECT_TRUE(watched) << "the module fell silent before the last statement";
  ASSERT_TRUE(child.Wait(-1));
  // The reader is stopped before the socket it reads from is closed.
  reader.StopReading();
  session.socket->Close();
  list.SetActive(false);
  // Serves calls the reader may have left in the queue while the list and session they refer to
  // still exist.
  GuiCallQueue().ProcessPending();
}

INSTANTIATE_TEST_SUITE_P(Codes, WatchModuleTest,
                         testing::Values(Fixture{"japanese_sjis.pl", TCharCode::ccSJIS},
                                         Fixture{"japanese_euc.pl", TCharCode::ccEUCJP},
                                         Fixture{"japanese_utf8.pl", TCharCode::ccUTF8n},
                                         Fixture{"japanese_utf8_pragma.pl", TCharCode::ccUTF8n, 5}),
                         [](const testing::TestParamInfo<Fixture>& info) {
                           if (info.param.lastLine == 5) return std::string("Utf8Pragma");
                           switch (info.param.code) {
                             case TCharCode::ccSJIS: return std::string("ShiftJis");
                             case TCharCode::ccEUCJP: return std::string("EucJp");
                             default: return std::string("Utf8");
                           }
                         });

}  // namespace
}  // namespace qm
