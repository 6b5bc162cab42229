/*
 * Runs the output, input and process monitors against real child processes and sockets, and checks
 * what they hand over, in which pieces, on which thread, and that they finish. A typical test
 * attaches a MonitorEvents, gives the monitor a descriptor or process id taken from a
 * TChildProcess, which sets its worker going, and calls WaitForIdle before it looks at the
 * results. Handlers and options are set before the handle, because reports may come as soon as the
 * worker runs. The thread running the test plays the GUI thread, so synchronous reports are served
 * while it is inside a wait.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/InputMonitorThread.h"
#include "foundation/OutputMonitorThread.h"
#include "foundation/ProcessMonitorThread.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/UniqueFd.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// Records what the monitors report and on which thread.
class MonitorEvents {
public:
  void Read(const char* buffer, int32_t count) {
    // A slow receiver: a wait that did not wait for it would find pieces missing.
    std::this_thread::sleep_for(readDelay);
    // The sleep above is outside the lock, so a slow receiver does not hold up other users of the
    // mutex.
    std::lock_guard lock(mutex_);
    readSizes.push_back(count);
    text.append(buffer, static_cast<size_t>(count));
  }
  // Takes no lock: ends is atomic, and endThread is read by the test only after the wait has
  // returned.
  void End() {
    ++ends;
    endThread = std::this_thread::get_id();
  }
  // Shares log with Terminate, so the order of the two entries shows which handler ran first.
  void TerminateDirect() {
    std::lock_guard lock(mutex_);
    log.push_back("direct");
    directThread = std::this_thread::get_id();
  }
  void Terminate() {
    std::lock_guard lock(mutex_);
    log.push_back("terminate");
    terminateThread = std::this_thread::get_id();
  }

  // The monitor keeps a pointer to this object, which therefore has to live until the last report
  // has been made.
  void Attach(TOutputMonitorThread& monitor) {
    monitor.OnRead = TMethod<void(const char*, int32_t)>::Of<&MonitorEvents::Read>(this);
    monitor.OnEnd = TMethod<void()>::Of<&MonitorEvents::End>(this);
  }
  void Attach(TProcessMonitorThread& monitor) {
    monitor.OnTerminateDirect = TMethod<void()>::Of<&MonitorEvents::TerminateDirect>(this);
    monitor.OnTerminate = TMethod<void()>::Of<&MonitorEvents::Terminate>(this);
  }

  // Set it before the monitor starts, since Read looks at it without the lock.
  std::chrono::milliseconds readDelay{0};
  // One entry for each OnRead call, so a wrong split shows even when the joined text is right.
  std::vector<int32_t> readSizes;
  std::string text;
  std::atomic<int> ends{0};
  std::thread::id endThread;
  std::vector<std::string> log;
  std::thread::id directThread, terminateThread;

private:
  std::mutex mutex_;
};

// Starts argv with its standard output in a pipe whose read end the caller takes.
void StartWithOutputPipe(TChildProcess& child, std::vector<std::string> argv) {
  // ASSERT_TRUE compiles only in a function returning void, so the child comes in by reference and
  // is not a result.
  ASSERT_TRUE(child.Start({.argv = std::move(argv), .output = TChildStream::Pipe})) << child.StartError();
}

// 10000 bytes make two full pieces of 4096 and a rest of 10000 - 8192 = 1808, whichever thread
// OnRead runs on.
TEST(OutputMonitorThread, TenThousandBytesFromAChildArriveAsPiecesOfTheBufferSize) {
  for (const bool synchronized : {false, true}) {
    SCOPED_TRACE(synchronized ? "OnRead on the GUI thread" : "OnRead on the worker");
    TChildProcess child;
    // One write: the pipe holds all of it before the first read can take 4096.
    StartWithOutputPipe(child, {"perl", "-e", "syswrite STDOUT, 'x' x 10000"});
    MonitorEvents events;
    TOutputMonitorThread monitor;
    events.Attach(monitor);
    monitor.Synchronized = synchronized;
    // TakeOutput hands the read end over to the monitor, which gives it up when the output ends;
    // PipeHandle is then -1.
    monitor.SetPipe(child.TakeOutput());
    monitor.WaitForIdle();
    EXPECT_EQ(events.readSizes, (std::vector<int32_t>{4096, 4096, 1808}));
    EXPECT_EQ(events.text, std::string(10000, 'x'));
    EXPECT_EQ(events.ends, 1);
    EXPECT_EQ(monitor.PipeHandle(), -1);
  }
}

// The child stays alive and holds its output open, so no end of file comes to finish the copying.
// WaitForIdle would last as long as the sleep, while WaitForWrittenBytes has to return once the
// bytes written so far were delivered.
TEST(OutputMonitorThread, WaitForWrittenBytesReturnsWithAllAStoppedChildWroteHandedOver) {
  for (const bool synchronized : {false, true}) {
    SCOPED_TRACE(synchronized ? "OnRead on the GUI thread" : "OnRead on the worker");
    TChildProcess child;
    // Writes, says so on standard error, and stays.
    ASSERT_TRUE(child.Start({.argv = {"perl", "-e", "syswrite STDOUT, 'x' x 10000; syswrite STDERR, 'w'; sleep 30"},
                             .output = TChildStream::Pipe,
                             .error = TChildStream::Pipe}));
    TUniqueFd written(child.TakeError());
    MonitorEvents events;
    // Three pieces at 20 ms each need about 60 ms, long enough for a wait that returns early to be
    // caught with short text.
    events.readDelay = std::chrono::milliseconds(20);
    TOutputMonitorThread monitor;
    events.Attach(monitor);
    monitor.Synchronized = synchronized;
    monitor.SetPipe(child.TakeOutput());
    char word = 0;
    // The child writes this byte after its write of 10000 bytes returned, so once it is here all
    // of them are in the pipe or already taken.
    ASSERT_EQ(::read(written.Get(), &word, 1), 1);
    monitor.WaitForWrittenBytes();
    EXPECT_EQ(events.text, std::string(10000, 'x'));
    EXPECT_EQ(monitor.PendingBytes(), 0);
    EXPECT_EQ(events.ends, 0);
    // Ending the child closes the write end; only now can the monitor see the end and report it.
    child.Terminate();
    monitor.WaitForIdle();
    EXPECT_EQ(events.ends, 1);
  }
}

// The first read already meets the end of the pipe, which must not be reported as a piece of size
// 0.
TEST(OutputMonitorThread, AChildThatWritesNothingGivesNoReadAndOneEnd) {
  TChildProcess child;
  StartWithOutputPipe(child, {"true"});
  MonitorEvents events;
  TOutputMonitorThread monitor;
  events.Attach(monitor);
  monitor.SetPipe(child.TakeOutput());
  monitor.WaitForIdle();
  EXPECT_TRUE(events.readSizes.empty());
  EXPECT_EQ(events.ends, 1);
}

// The worker waits for OnEnd to run on this thread while this thread waits for the worker. If
// WaitForIdle merely blocked and did not serve the call, neither would ever go on.
TEST(OutputMonitorThread, AGuiThreadInsideWaitForIdleServesTheSynchronousOnEnd) {
  TChildProcess child;
  StartWithOutputPipe(child, {"sh", "-c", "echo done"});
  MonitorEvents events;
  TOutputMonitorThread monitor;
  events.Attach(monitor);
  monitor.SetPipe(child.TakeOutput());
  monitor.WaitForIdle();
  EXPECT_EQ(events.ends, 1);
  EXPECT_EQ(events.endThread, std::this_thread::get_id());
  EXPECT_EQ(events.text, "done\n");
}

TEST(OutputMonitorThread, AMonitorIsStartedAgainForTheNextChild) {
  MonitorEvents events;
  TOutputMonitorThread monitor;
  events.Attach(monitor);
  // WaitForIdle closes each round, so the first child's end is reported before the monitor gets
  // its next pipe.
  for (const char* word : {"first", "second"}) {
    TChildProcess child;
    StartWithOutputPipe(child, {"echo", word});
    monitor.SetPipe(child.TakeOutput());
    monitor.WaitForIdle();
  }
  EXPECT_EQ(events.text, "first\nsecond\n");
  EXPECT_EQ(events.ends, 2);
}

// The background sleep inherits the write end, so the pipe stays open after the shell has exited.
TEST(OutputMonitorThread, KillingTheGroupEndsAPipeThatAGrandchildKeptOpen) {
  TChildProcess child;
  StartWithOutputPipe(child, {"sh", "-c", "sleep 30 & echo x"});
  MonitorEvents events;
  TOutputMonitorThread monitor;
  events.Attach(monitor);
  monitor.SetPipe(child.TakeOutput());
  ASSERT_TRUE(child.Wait());
  // The shell is already reaped here, so this has to reach the sleep through the process group for
  // the wait below to return.
  child.Terminate();
  monitor.WaitForIdle();
  EXPECT_EQ(events.text, "x\n");
  EXPECT_EQ(events.ends, 1);
}

// There is no WaitForIdle: the inner block ends while the sleep still holds the pipe, so the
// destructor itself must get the worker out of its read. It still reports the end once, which
// events, living outside the block, can show afterwards.
TEST(OutputMonitorThread, DestroyingTheMonitorReturnsWhileAGrandchildKeepsThePipeOpen) {
  TChildProcess child;
  StartWithOutputPipe(child, {"sh", "-c", "sleep 30 & echo x"});
  MonitorEvents events;
  {
    TOutputMonitorThread monitor;
    events.Attach(monitor);
    monitor.SetPipe(child.TakeOutput());
    ASSERT_TRUE(child.Wait());
  }
  EXPECT_EQ(events.ends, 1);
  // Ends the sleep left in the group, which would otherwise run on after the test.
  child.Terminate();
}

// A handle of -1 means there is nothing to watch: each wait has to return and no handler may be
// called.
TEST(MonitorThreads, AMonitorStartedWithNoHandleRunsNothing) {
  MonitorEvents events;
  {
    TOutputMonitorThread monitor;
    events.Attach(monitor);
    monitor.SetPipe(-1);
    monitor.WaitForIdle();
  }
  {
    TProcessMonitorThread monitor;
    events.Attach(monitor);
    monitor.SetProcess(-1);
    monitor.WaitForIdle();
  }
  {
    TInputMonitorThread monitor;
    monitor.SetInputText("kept");
    monitor.SetPipeAndStart(-1);
    monitor.WaitForIdle();
    // Text is used up only by copying it; compare the empty InputText after a real transfer in
    // TheTextReachesTheChildWhoseInputThenEnds.
    EXPECT_EQ(monitor.InputText(), "kept");
  }
  EXPECT_TRUE(events.readSizes.empty());
  EXPECT_EQ(events.ends, 0);
  EXPECT_TRUE(events.log.empty());
}

// A packet socket keeps each write apart, so the reader sees the pieces as they were written.
std::vector<size_t> PiecesReceived(int socket) {
  std::vector<size_t> pieces;
  // Larger than any piece expected, since recv cuts off the part of a packet that does not fit.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
    // 0 comes once the other end is closed and all packets are read, so the sender must have
    // closed its end or this loop blocks.
    if (n <= 0) break;
    pieces.push_back(static_cast<size_t>(n));
  }
  return pieces;
}

TEST(InputMonitorThread, AFileOfTenThousandBytesGoesOutAsPiecesOf4096_4096And1808) {
  const auto file = test::TestFolder() / "input-10000";
  test::WriteWholeFile(file, std::string(10000, 'i'));
  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets), 0);
  TInputMonitorThread monitor;
  ASSERT_TRUE(monitor.OpenInputFile(file));
  monitor.SetPipeAndStart(sockets[0]);
  // Nobody reads until the copying is over, so the socket's buffer has to hold all three pieces.
  monitor.WaitForIdle();
  EXPECT_EQ(PiecesReceived(sockets[1]), (std::vector<size_t>{4096, 4096, 1808}));
  // The monitor has closed sockets[0], which is also what let PiecesReceived finish; the test
  // closes only its own end.
  EXPECT_EQ(monitor.PipeHandle(), -1);
  EXPECT_EQ(monitor.FileHandle(), -1);
  ::close(sockets[1]);
}

TEST(InputMonitorThread, OpenInputFileOpensOnlyAnExistingFile) {
  TInputMonitorThread monitor;
  EXPECT_FALSE(monitor.OpenInputFile(test::TestFolder() / "no-such-input"));
  EXPECT_FALSE(std::filesystem::exists(test::TestFolder() / "no-such-input"));
  EXPECT_EQ(monitor.FileHandle(), -1);
  // A folder exists and can be opened for reading on Linux, so a successful open alone is not
  // enough to accept it.
  EXPECT_FALSE(monitor.OpenInputFile(test::TestFolder()));
  EXPECT_EQ(monitor.FileHandle(), -1);
}

// cat exits only at the end of its input, so "<end>" in the output proves that the input monitor
// closed the pipe after the last byte.
TEST(InputMonitorThread, TheTextReachesTheChildWhoseInputThenEnds) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"sh", "-c", "cat; echo '<end>'"},
                           .input = TChildStream::Pipe,
                           .output = TChildStream::Pipe}));
  TInputMonitorThread input;
  TOutputMonitorThread output;
  MonitorEvents events;
  events.Attach(output);
  output.SetPipe(child.TakeOutput());
  input.SetInputText("line 1\nline 2\n");
  input.SetPipeAndStart(child.TakeInput());
  input.WaitForIdle();
  output.WaitForIdle();
  EXPECT_EQ(events.text, "line 1\nline 2\n<end>\n");
  EXPECT_EQ(input.InputText(), "");
}

// With the reader gone, a write fails with EPIPE and raises SIGPIPE, whose default action would
// end the whole test program.
TEST(InputMonitorThread, AChildThatReadsNothingEndsTheCopyingQuietly) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"true"}, .input = TChildStream::Pipe}));
  // Waiting first makes sure that no reader is left when the copying starts.
  ASSERT_TRUE(child.Wait());
  TInputMonitorThread monitor;
  monitor.SetInputText(std::string(1 << 20, 'q'));
  monitor.SetPipeAndStart(child.TakeInput());
  monitor.WaitForIdle();
  EXPECT_EQ(monitor.PipeHandle(), -1);
}

// 1 MiB is far more than the 64 KiB a Linux pipe holds by default, so the worker is stuck with
// unsent text when the block ends, and the destructor has to free it.
TEST(InputMonitorThread, DestroyingTheMonitorReturnsWhileTheChildNeverReads) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"sleep", "30"}, .input = TChildStream::Pipe}));
  {
    TInputMonitorThread monitor;
    monitor.SetInputText(std::string(1 << 20, 'q'));
    monitor.SetPipeAndStart(child.TakeInput());
  }
  child.Terminate();
}

TEST(ProcessMonitorThread, ReportsTheEndOnTheWorkerFirstThenOnTheGuiThread) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"sh", "-c", "exit 0"}}));
  MonitorEvents events;
  TProcessMonitorThread monitor;
  events.Attach(monitor);
  // The pid is released to the monitor, so that only one of the two objects waits for the process.
  monitor.SetProcess(child.ReleasePid());
  monitor.WaitForIdle();
  EXPECT_EQ(events.log, (std::vector<std::string>{"direct", "terminate"}));
  EXPECT_NE(events.directThread, std::this_thread::get_id());
  EXPECT_EQ(events.terminateThread, std::this_thread::get_id());
  EXPECT_EQ(monitor.ProcessHandle(), -1);
}

TEST(ProcessMonitorThread, AKilledProcessGroupEndsTheWait) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"sleep", "30"}}));
  // Copied now because ReleasePid takes the pid out of the child object and the kill below still
  // needs it.
  const pid_t pid = child.Pid();
  MonitorEvents events;
  TProcessMonitorThread monitor;
  events.Attach(monitor);
  monitor.SetProcess(child.ReleasePid());
  KillProcessGroup(pid);
  monitor.WaitForIdle();
  // A process ended by a signal gives the same two reports as one that exits.
  EXPECT_EQ(events.log.size(), 2u);
}

}  // namespace
}  // namespace qm
