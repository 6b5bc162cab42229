/*
 * Runs real programs through TChildProcess and checks what a caller can observe: bytes from the
 * pipes, wait status, process group, inherited descriptors and the errno of a failed start. Tests
 * that need only the printed text go through Capture, which starts the child, drains its output
 * and then waits. The others start the child themselves and finish it by waiting, by Terminate, by
 * the destructor or by handing its pid over. Descriptors got from TakeInput and TakeOutput belong
 * to the test, which has to close them.
 */
#include "platform/os/ChildProcess.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// Collects text until end of file, which comes only once each process holding the write end has
// closed it. An interrupted read is retried; another read error ends the loop just as end of file
// does. The descriptor is closed here, so the caller must not use it again.
std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// A single write must take all the bytes, so this suits short input that fits in the pipe.
// ASSERT_EQ returns from the enclosing function on failure, which is why the helper returns void.
void WriteAndClose(int fd, const std::string& bytes) {
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// Runs argv with standard output (and standard error with it) captured; returns what it printed.
std::string Capture(const std::vector<std::string>& argv, TChildProcessOptions options = {}) {
  // These three settings replace whatever the caller put there; its other options, such as folder
  // and environment, go through unchanged.
  options.argv = argv;
  options.output = TChildStream::Pipe;
  options.error = TChildStream::AsOutput;
  TChildProcess child;
  EXPECT_TRUE(child.Start(options)) << "errno " << child.StartError();
  // Draining comes before waiting: a child that prints more than the pipe holds blocks until
  // somebody reads, and waiting first would then hang both sides.
  const std::string text = ReadToEnd(child.TakeOutput());
  EXPECT_TRUE(child.Wait());
  return text;
}

// Descriptors this process would hand to any child it executes.
std::set<int> InheritableDescriptors() {
  std::set<int> fds{0, 1, 2};
  DIR* dir = ::opendir("/proc/self/fd");
  while (dirent* entry = ::readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    // atoi turns "." and ".." into 0, so the leading dot is tested to keep them from passing as
    // descriptor 0. The scan's own directory descriptor is gone after closedir and must not count.
    if (entry->d_name[0] == '.' || fd == ::dirfd(dir)) continue;
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) fds.insert(fd);
  }
  ::closedir(dir);
  return fds;
}

std::set<int> ParseNumbers(const std::string& text) {
  std::set<int> numbers;
  size_t at = 0;
  while (at < text.size()) {
    size_t used = 0;
    // stoi stops at the comma and reports the digits it used, and the extra 1 steps over the
    // comma. For "0,1,12" the position goes 0, 2, 4, 7, which is past the end.
    numbers.insert(std::stoi(text.substr(at), &used));
    at += used + 1;
  }
  return numbers;
}

TEST(ChildProcess, StandardOutputAndErrorInOnePipeKeepTheirWriteOrder) {
  EXPECT_EQ(Capture({"sh", "-c", "printf abc; printf def >&2; printf ghi"}), "abcdefghi");
}

TEST(ChildProcess, InputPipeReachesTheChildAndItsEndEndsTheChildsInput) {
  TChildProcessOptions options{.argv = {"cat"}, .input = TChildStream::Pipe, .output = TChildStream::Pipe};
  TChildProcess child;
  ASSERT_TRUE(child.Start(options));
  // cat ends only at the end of its input, so the close in WriteAndClose is what lets the
  // ReadToEnd below return.
  WriteAndClose(child.TakeInput(), "through cat\n");
  EXPECT_EQ(ReadToEnd(child.TakeOutput()), "through cat\n");
  ASSERT_TRUE(child.Wait());
  EXPECT_TRUE(WIFEXITED(child.Status()));
  EXPECT_EQ(WEXITSTATUS(child.Status()), 0);
}

TEST(ChildProcess, AChildGetsItsStandardStreamsAndNoDescriptorOfOurs) {
  // A second child's pipes exist while the first looks at what it inherited.
  TChildProcess other;
  ASSERT_TRUE(other.Start({.argv = {"cat"}, .input = TChildStream::Pipe, .output = TChildStream::Pipe}));
  const std::string listed = Capture(
      {"perl", "-e",
       "opendir D, '/proc/self/fd' or die; print join ',', grep { /^\\d+$/ && $_ != fileno(D) } readdir D"});
  // The expected set is measured, not fixed at 0, 1 and 2, because whoever started the tests may
  // have left further inheritable descriptors open. Perl leaves out the handle it lists the folder
  // with.
  EXPECT_EQ(ParseNumbers(listed), InheritableDescriptors()) << listed;
  ::close(other.TakeInput());
}

TEST(ChildProcess, WorkingDirectoryAndEnvironmentAreTheGivenOnes) {
  const auto folder = test::TestFolder() / "work";
  std::filesystem::create_directories(folder);
  TChildProcessOptions options;
  options.workingDirectory = folder;
  options.environment = std::vector<std::string>{"QM_GREETING=hello"};
  // The shell prints "unset" only if HOME does not exist at all, so the third line shows that the
  // given environment replaces ours instead of being added to it.
  EXPECT_EQ(Capture({"/bin/sh", "-c", "pwd; echo \"$QM_GREETING\"; echo \"${HOME-unset}\""}, options),
            folder.string() + "\nhello\nunset\n");
}

TEST(ChildProcess, EachChildLeadsItsOwnProcessGroup) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"perl", "-e", "print getpgrp()"}, .output = TChildStream::Pipe}));
  const std::string group = ReadToEnd(child.TakeOutput());
  // A group leader's group number is its own pid, so the two agree only if the child left our
  // group.
  EXPECT_EQ(group, std::to_string(child.Pid()));
  EXPECT_NE(::getpgrp(), child.Pid());
}

TEST(ChildProcess, AMissingProgramFailsToStartWithItsErrno) {
  struct Row {
    const char* name;
    TChildProcessOptions options;
    int error;
  };
  const Row rows[] = {
      {"program not in PATH", {.argv = {"qm-no-such-program"}}, ENOENT},
      {"program path that does not exist", {.argv = {"/nonexistent/qm-program"}}, ENOENT},
      {"working directory that does not exist", {.argv = {"true"}, .workingDirectory = "/nonexistent/dir"}, ENOENT},
      {"empty argv", {}, EINVAL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TChildProcess child;
    // The failure has to come back from Start itself with its errno, not later as an exit status,
    // and no pid may remain.
    EXPECT_FALSE(child.Start(row.options));
    EXPECT_EQ(child.StartError(), row.error);
    EXPECT_EQ(child.Pid(), -1);
  }
}

TEST(ChildProcess, ExitStatusIsReported) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"sh", "-c", "exit 3"}}));
  ASSERT_TRUE(child.Wait());
  EXPECT_TRUE(WIFEXITED(child.Status()));
  EXPECT_EQ(WEXITSTATUS(child.Status()), 3);
}

TEST(ChildProcess, TerminateKillsTheChildsGrandchildrenToo) {
  // The background sleep holds the output pipe: the pipe ends only when it dies as well.
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"sh", "-c", "sleep 30 & echo started; wait"}, .output = TChildStream::Pipe}));
  const int output = child.TakeOutput();
  char first[8] = {};
  // "started" and its newline make exactly 8 bytes. The shell launches the sleep before it echoes,
  // so both processes exist from here on.
  ASSERT_EQ(::read(output, first, sizeof first), 8);
  EXPECT_FALSE(child.Wait(0));
  child.Terminate();
  // An end of file here proves that the sleep died too; were it alive, this read would block until
  // its 30 seconds ran out.
  EXPECT_EQ(ReadToEnd(output), "");
  EXPECT_TRUE(child.Ended());
  EXPECT_TRUE(WIFSIGNALED(child.Status()));
  EXPECT_EQ(WTERMSIG(child.Status()), SIGKILL);
}

TEST(ChildProcess, DestroyingARunningChildKillsAndReapsIt) {
  pid_t pid;
  {
    TChildProcess child;
    ASSERT_TRUE(child.Start({.argv = {"sleep", "30"}}));
    pid = child.Pid();
  }
  // ECHILD means the destructor has already collected the child. A result of 0 would mean it still
  // runs, and its pid that it was left as a zombie.
  const pid_t waited = ::waitpid(pid, nullptr, WNOHANG);
  const int error = errno;
  EXPECT_EQ(waited, -1);
  EXPECT_EQ(error, ECHILD);
}

TEST(ChildProcess, ChildrenGetTheDefaultBrokenPipeActionBack) {
  // With SIGPIPE ignored, yes would complain about the broken pipe on standard error.
  EXPECT_EQ(Capture({"sh", "-c", "yes | head -c 3"}), "y\ny");
}

TEST(ChildProcess, ReleasedChildIsLeftToItsNewWaiter) {
  pid_t pid;
  {
    TChildProcess child;
    ASSERT_TRUE(child.Start({.argv = {"sh", "-c", "exit 7"}}));
    // From here the object no longer owns the process: its destructor must neither kill nor reap
    // it, or the waitpid below would find no child.
    pid = child.ReleasePid();
    EXPECT_EQ(child.Pid(), -1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace qm
