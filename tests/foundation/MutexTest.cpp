/*
 * Checks TMutex as a lock that a thread owns and may take repeatedly, and that objects, threads
 * and processes share by name. OtherThreadGets asks from a second thread and RunInChild from a
 * forked process, and each turns the outcome into a plain value to compare. Waits that have to
 * fail use 50 or 100 ms, and those that may need time to succeed use 10000 ms, so a slow machine
 * does not cause a false failure. A name reaches beyond one test, so each test uses names of its
 * own.
 */
#include "foundation/Mutex.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// Runs WaitFor on another thread (with its own TMutex of the same name when named) and releases
// again at once, so that the result is all that remains.
bool OtherThreadGets(TMutex& mutex, uint32_t timeoutMs) {
  // Ownership belongs to a thread, so asking on the caller's thread would succeed by recursion.
  // launch::async forces a new thread, and get waits for its answer.
  return std::async(std::launch::async, [&mutex, timeoutMs] {
           std::optional<TMutex> own;
           // An unnamed mutex cannot be opened a second time, so the other thread has to use the
           // very same object.
           if (!mutex.Name().empty()) own.emplace(false, mutex.Name());
           TMutex& target = own ? *own : mutex;
           const bool got = target.WaitFor(timeoutMs);
           if (got) target.Release();
           return got;
         })
      .get();
}

// The exit code of a forked child that runs body and leaves with _exit; -1 when it did not end in time.
template <class Body>
int RunInChild(Body body) {
  // The child leaves with _exit so that it does not run the test program's exit handlers or flush
  // its copied buffers.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  // 2000 turns of 5 ms bound the wait to about ten seconds; after that the child is killed and
  // reaped, and -1 differs from both answers, 0 and 1.
  for (int turn = 0; turn < 2000; ++turn) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

// Sets a variable for the life of the object and then puts the old state back. An empty old_ means
// the variable was not set, which is not the same as set to an empty text. The name is kept as a
// pointer and must outlive the object.
struct TScopedEnvironment {
  TScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~TScopedEnvironment() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Mutex, TheOwnerTakesItAgainAndOthersWaitUntilItsLastRelease) {
  struct Row {
    const char* name;
    const char* mutexName;
  } rows[] = {{"named across threads", "MutexTest.Recursion"}, {"unnamed", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TMutex mutex(false, row.mutexName);
    ASSERT_TRUE(mutex.WaitFor(0));
    // A second level of the same hold, which needs a second Release below.
    ASSERT_TRUE(mutex.WaitFor(0));
    EXPECT_FALSE(OtherThreadGets(mutex, 50));
    mutex.Release();
    EXPECT_FALSE(OtherThreadGets(mutex, 50)) << "one level is still held";
    std::async(std::launch::async, [&mutex] { mutex.Release(); }).get();
    EXPECT_FALSE(OtherThreadGets(mutex, 50)) << "a release by a thread that does not own it counts for nothing";
    mutex.Release();
    EXPECT_TRUE(OtherThreadGets(mutex, 10000));
  }
}

// The levels are counted for the name and not for the object: after first.Release() the hold taken
// through second still keeps others out.
TEST(Mutex, TwoObjectsOfOneNameInOneThreadShareTheOwnership) {
  TMutex first(false, "MutexTest.Shared");
  TMutex second(false, "MutexTest.Shared");
  EXPECT_TRUE(second.AlreadyExists());
  ASSERT_TRUE(first.WaitFor(0));
  EXPECT_TRUE(second.WaitFor(0));
  first.Release();
  EXPECT_FALSE(OtherThreadGets(first, 50));
  second.Release();
  EXPECT_TRUE(OtherThreadGets(first, 10000));
}

TEST(Mutex, UnnamedMutexesAreIndependent) {
  TMutex first(false, "");
  TMutex second(false, "");
  ASSERT_TRUE(first.WaitFor(0));
  EXPECT_TRUE(OtherThreadGets(second, 10000));
  first.Release();
}

// The child is forked while this thread holds the lock, and must not come out of the fork as an
// owner.
TEST(Mutex, AnotherProcessTimesOutWhileItIsHeldAndGetsItOnceReleased) {
  TMutex mutex(false, "MutexTest.Processes");
  ASSERT_TRUE(mutex.WaitFor(0));
  const auto childGetsIt = [] {
    TMutex own(false, "MutexTest.Processes");
    return own.WaitFor(100) ? 1 : 0;
  };
  EXPECT_EQ(RunInChild(childGetsIt), 0);
  mutex.Release();
  EXPECT_EQ(RunInChild([] {
              TMutex own(false, "MutexTest.Processes");
              return own.WaitFor(10000) ? 1 : 0;
            }),
            1);
}

TEST(Mutex, ALockHeldByAKilledProcessCountsAsAcquired) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    TMutex own(false, "MutexTest.Abandoned");
    if (!own.WaitFor(10000)) ::_exit(1);
    [[maybe_unused]] const ssize_t ignored = ::write(ready[1], "x", 1);
    // Keeps the lock held until the SIGKILL, so that no destructor or Release gives it back.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  pollfd entry{ready[0], POLLIN, 0};
  char byte = 0;
  // The byte arrives only after the child has the lock; the poll gives up after 20 seconds.
  const bool childHoldsIt = ::poll(&entry, 1, 20000) == 1 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  TMutex mutex(false, "MutexTest.Abandoned");
  // Kept in a variable and checked after the kill, because a failing ASSERT here would return and
  // leave the child paused for good.
  const bool gotWhileHeld = mutex.WaitFor(50);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ASSERT_TRUE(childHoldsIt);
  EXPECT_FALSE(gotWhileHeld);
  EXPECT_TRUE(mutex.WaitFor(10000));
  mutex.Release();
}

TEST(Mutex, AlreadyExistsTellsWhetherAnotherHolderHasItOpen) {
  { TMutex fresh(false, "MutexTest.Exists"); EXPECT_FALSE(fresh.AlreadyExists()); }
  // fresh is destroyed by now, so only its lock file can remain.
  TMutex again(false, "MutexTest.Exists");
  EXPECT_FALSE(again.AlreadyExists()) << "the lock file left behind is no holder";
  // again stays open in the parent during the fork, and that is the holder the child has to find.
  const pid_t child = ::fork();
  if (child == 0) {
    TMutex inChild(false, "MutexTest.Exists");
    ::_exit(inChild.AlreadyExists() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process had it open";
}

TEST(Mutex, AnInitialOwnerTakesOnlyANewMutex) {
  TMutex created(true, "MutexTest.Initial");
  EXPECT_FALSE(OtherThreadGets(created, 50));
  // Runs on another thread because the owner's own thread could take the mutex again, which would
  // hide a wrongly taken ownership.
  std::async(std::launch::async, [] {
    TMutex opened(true, "MutexTest.Initial");
    EXPECT_TRUE(opened.AlreadyExists());
  }).get();
  created.Release();
  EXPECT_TRUE(OtherThreadGets(created, 10000)) << "opening an existing mutex took no ownership";
}

TEST(Mutex, ALockFileThatCannotBeMadeRaisesEMutexError) {
  // 300 characters exceed the 255 bytes that Linux file systems commonly allow for one file name.
  const std::string longName(300, 'n');
  const std::filesystem::path openRuntime = test::TestFolder() / "open-runtime";
  // The mode is set by a separate chmod because the umask would take bits away from a mode given
  // at creation.
  std::filesystem::create_directories(openRuntime / "quarnel-mill");
  ::chmod((openRuntime / "quarnel-mill").c_str(), 0777);
  struct Row {
    const char* name;
    std::string mutexName;
    std::optional<std::string> runtimeDirectory;
  } rows[] = {{"a name too long for a file", longName, std::nullopt},
              {"a runtime directory open to others", "MutexTest.Open", openRuntime.string()}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Lives for one row only, so the variable is back to its old state before the next row or
    // test.
    std::optional<TScopedEnvironment> environment;
    if (row.runtimeDirectory) environment.emplace("XDG_RUNTIME_DIR", *row.runtimeDirectory);
    try {
      TMutex mutex(false, row.mutexName);
      ADD_FAILURE() << "no error";
    } catch (const EMutexError& error) {
      EXPECT_EQ(error.Message(), "TMutex.Create(" + row.mutexName + ")");
    }
  }
}

}  // namespace
}  // namespace qm
