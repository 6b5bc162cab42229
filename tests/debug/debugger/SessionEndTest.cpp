// How sessions end: Terminate in every state, the start's failures, the start lock shared with
// other programs.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "debug/QnSimpleServerThread.h"
#include "debug/session/debugger/DebuggerState.h"
#include "foundation/Mutex.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/RuntimeDirectory.h"
#include "tests/debug/debugger/DebuggerSessionFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::DebuggerSessionTest;

// Ends the run in the state it is in and checks that it reaches idle once, quietly.
void ExpectTerminatedQuietly(TPerlDebugger& debugger, const int& sessionEnds, const std::vector<int32_t>& errors) {
  const int endsBefore = sessionEnds;
  debugger.Terminate();
  EXPECT_EQ(debugger.State(), TDebuggerState::dsTerminating);
  debugger.Terminate();  // once is enough
  ASSERT_TRUE(test::SessionLoopUntil([&] { return debugger.State() == TDebuggerState::dsIdle; }));
  test::SessionLoopUntil([&] { return sessionEnds > endsBefore; });
  EXPECT_EQ(sessionEnds, endsBefore + 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DebuggerSessionTest, TerminateEndsARunThatSleeps) {
  Fixture("sleeper.pl");
  debugger.Run();
  ASSERT_TRUE(test::SessionLoopUntil([&] { return output == "sleeping\n"; }));
  EXPECT_EQ(debugger.State(), TDebuggerState::dsRunning);
  ExpectTerminatedQuietly(debugger, sessionEnds, errors);
}

TEST_F(DebuggerSessionTest, TerminateEndsAPausedRun) {
  Fixture("sleeper.pl");
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  ExpectTerminatedQuietly(debugger, sessionEnds, errors);
}

TEST_F(DebuggerSessionTest, TerminateEndsARunThatIsPausing) {
  Fixture("sleeper.pl");
  debugger.Run();
  ASSERT_TRUE(test::SessionLoopUntil([&] { return output == "sleeping\n"; }));
  debugger.Pause();
  EXPECT_EQ(debugger.State(), TDebuggerState::dsPausing);
  ExpectTerminatedQuietly(debugger, sessionEnds, errors);
  EXPECT_EQ(breaks, 0);
}

TEST_F(DebuggerSessionTest, TerminateEndsARunAndTheProcessesItForked) {
  Fixture("fork_sleeper.pl");
  debugger.Run();
  ASSERT_TRUE(test::SessionLoopUntil([&] { return output == "forked\n"; }));
  ExpectTerminatedQuietly(debugger, sessionEnds, errors);
}

TEST_F(DebuggerSessionTest, AChildLeftBehindDoesNotKeepTheSessionAlive) {
  Fixture("leaves_child.pl");
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(output, "parent ends\n");
  EXPECT_TRUE(errors.empty());
}

// Holds the start lock from another process, as a second running program would.
class StartLockHolder {
public:
  StartLockHolder() {
    lockFile_ = (RuntimeDirectory() / (RuntimeFileName(kDebugStartMutexName) + ".lock")).string();
    process_.Start({.argv = {"flock", lockFile_, "sleep", "30"}, .input = TChildStream::Null});
  }
  ~StartLockHolder() { process_.Terminate(); }
  // Whether the other process holds the lock by now.
  bool Holds() const {
    const int fd = ::open(lockFile_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
  }
  void Release() { process_.Terminate(); }

private:
  std::string lockFile_;
  TChildProcess process_;
};

TEST_F(DebuggerSessionTest, AStartWaitsWhileAnotherProgramStartsAndTerminateEndsTheWait) {
  StartLockHolder holder;
  ASSERT_TRUE(test::SessionLoopUntil([&] { return holder.Holds(); }));
  const std::filesystem::path marker = test::TestFolder() / "started.txt";
  const std::filesystem::path script = test::TestFolder() / "marks.pl";
  test::WriteWholeFile(script, "open my $f, '>', '" + marker.string() + "'; close $f;\n");
  Script(script);
  debugger.Run();
  EXPECT_EQ(debugger.State(), TDebuggerState::dsStarting);
  // The worker waits for the lock; nothing listens and no interpreter starts meanwhile.
  test::SessionLoopUntil([] { return false; }, 300);
  EXPECT_EQ(debugger.State(), TDebuggerState::dsStarting);
  EXPECT_FALSE(std::filesystem::exists(marker));
  ExpectTerminatedQuietly(debugger, sessionEnds, errors);
  EXPECT_EQ(sessionStarts, 0);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(DebuggerSessionTest, AStartGoesOnOnceTheOtherProgramHasStarted) {
  StartLockHolder holder;
  ASSERT_TRUE(test::SessionLoopUntil([&] { return holder.Holds(); }));
  Fixture("calls.pl");
  debugger.Run();
  test::SessionLoopUntil([] { return false; }, 100);
  EXPECT_EQ(debugger.State(), TDebuggerState::dsStarting);
  holder.Release();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(output, "total=13\n");
}

TEST_F(DebuggerSessionTest, AMissingScriptFailsWithoutWaitingForTheStartLock) {
  StartLockHolder holder;
  ASSERT_TRUE(test::SessionLoopUntil([&] { return holder.Holds(); }));
  Script(test::TestFolder() / "missing.pl");
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(errors, std::vector<int32_t>{deScriptMissing});
  errors.clear();
}

TEST_F(DebuggerSessionTest, TwoSessionsRunSideBySideWhileAnotherIdeHoldsTheirPort) {
  // Another user's IDE, listening on the port both sessions are configured with.
  TQnSimpleServerThread otherIde;
  otherIde.SetPort(0);
  otherIde.ResetFlags();
  ASSERT_TRUE(otherIde.StartListening()) << otherIde.LastError();
  const int port = otherIde.ListeningPort();

  TPerlDebugger second;
  second.SetPort(port);
  second.SetModuleFolder(test::kSessionShare / "perl");
  second.Settings().ScriptPath = (test::kSessionFixtures / "calls.pl").string();
  int secondBreaks = 0;
  std::string secondOutput;
  second.OnBreak = [&](TObject*) { ++secondBreaks; };
  second.OnOutput = [&](const char* data, int64_t count) { secondOutput.append(data, static_cast<size_t>(count)); };
  debugger.SetPort(port);
  Fixture("calls.pl");
  debugger.StepOver();
  second.StepOver();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 2);
  ASSERT_TRUE(test::SessionLoopUntil([&] { return secondBreaks == 1; }));
  EXPECT_EQ(second.CurrentLine(), 2);
  second.StepOver();
  ASSERT_TRUE(test::SessionLoopUntil([&] { return secondBreaks == 2; }));
  EXPECT_EQ(second.CurrentLine(), 12);
  second.Run();
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  ASSERT_TRUE(test::SessionLoopUntil([&] { return second.State() == TDebuggerState::dsIdle; }));
  EXPECT_EQ(output, "total=13\n");
  EXPECT_EQ(secondOutput, "total=13\n");
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(otherIde.Done()) << "the other IDE was given no connection";
}

TEST_F(DebuggerSessionTest, StartFailuresReportTheirCodeAndEndOnce) {
  const std::filesystem::path missing = test::TestFolder() / "missing.pl";
  struct Case {
    const char* what;
    std::function<void(TDebugRunSettings&)> set;
    int32_t code;
  };
  const Case cases[] = {
      {"no interpreter", [](TDebugRunSettings& s) { s.PerlPath = "/nonexistent/perl"; }, deStartFailed},
      {"unclosed quote", [](TDebugRunSettings& s) { s.Arguments = "'open"; }, deStartFailed},
      {"missing script", [&](TDebugRunSettings& s) { s.ScriptPath = missing.string(); }, deScriptMissing},
      {"missing input file", [&](TDebugRunSettings& s) { s.InputFileName = missing.string(); }, deInputFileFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    debugger.Settings() = TDebugRunSettings();
    Fixture("calls.pl");
    c.set(debugger.Settings());
    errors.clear();
    debugger.Run();
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(errors, std::vector<int32_t>{c.code});
    EXPECT_EQ(debugger.LastError(), c.code);
  }
  EXPECT_EQ(sessionStarts, 0);
  EXPECT_EQ(sessionEnds, 4);
  errors.clear();
}

// The process's descriptors filled up to its limit; the limit and the descriptors are given back
// at the end.
class TDescriptorsUsedUp {
public:
  TDescriptorsUsedUp() {
    if (::getrlimit(RLIMIT_NOFILE, &kept_) != 0) return;
    std::error_code error;
    rlim_t open = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
      ++open;
    rlimit low = kept_;
    low.rlim_cur = std::min<rlim_t>(kept_.rlim_cur, open + 64);
    limited_ = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
    int fd = -1;
    while (limited_ && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) fillers_.push_back(fd);
    full_ = limited_ && fd < 0 && errno == EMFILE;
  }
  ~TDescriptorsUsedUp() {
    for (const int fd : fillers_) ::close(fd);
    if (limited_) ::setrlimit(RLIMIT_NOFILE, &kept_);
  }
  bool Full() const { return full_ && !fillers_.empty(); }
  bool FreeOne() {
    if (fillers_.empty()) return false;
    ::close(fillers_.back());
    fillers_.pop_back();
    return true;
  }

private:
  rlimit kept_{};
  bool limited_ = false;
  bool full_ = false;
  std::vector<int> fillers_;
};

TEST_F(DebuggerSessionTest, NoDescriptorsLeftForTheScriptsStreamsIsErrorThree) {
  Fixture("calls.pl");
  // A whole run first, so that nothing the runs below need is made for the first time while the
  // descriptors are used up (the sanitizers' checks, for one, need a pipe the first time).
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  ASSERT_EQ(output, "total=13\n");
  // The start lock's failure, too: the check of an exception's type needs a pipe the first time.
  try {
    throw EMutexError("warm-up");
  } catch (const EMutexError& error) {
    EXPECT_EQ(error.Message(), "warm-up");
  }
  std::vector<int32_t> codes;
  {
    TDescriptorsUsedUp used;
    ASSERT_TRUE(used.Full());
    // One descriptor more each time: first the start lock or the listening socket fail, then
    // the pipes to the interpreter, until a start has what it needs.
    for (int freed = 0; freed <= 12 && used.FreeOne(); ++freed) {
      errors.clear();
      debugger.Run();
      ASSERT_TRUE(WaitEnd());
      if (errors.empty()) break;
      ASSERT_EQ(errors.size(), 1u);
      codes.push_back(errors[0]);
    }
  }
  EXPECT_NE(std::find(codes.begin(), codes.end(), deStreamsFailed), codes.end());
  for (const int32_t code : codes) EXPECT_TRUE(code == deStartFailed || code == deStreamsFailed) << code;
  // With the descriptors back a run works again.
  errors.clear();
  output.clear();
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(output, "total=13\n");
}

TEST_F(DebuggerSessionTest, AModuleThatNeverConnectsIsAStartFailureWithItsErrorShown) {
  debugger.SetModuleFolder(test::TestFolder() / "no-module-here");
  Fixture("calls.pl");
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(errors, std::vector<int32_t>{deStartFailed});
  EXPECT_NE(errorOutput.find("Devel/ReDizod.pm"), std::string::npos) << errorOutput;
  errors.clear();
}

}  // namespace
}  // namespace qm
