// Running a console program with a given input and collecting everything it prints.
#include "foundation/RunAndCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/os/ChildProcess.h"
#include "platform/os/CommandLine.h"
#include "platform/os/UniqueFd.h"

namespace qm {

namespace {

using Clock = std::chrono::steady_clock;

class TDeadline {
public:
  explicit TDeadline(int timeoutMs)
      : unlimited_(timeoutMs < 0), end_(Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0))) {}
  // Milliseconds left for poll: -1 without limit, 0 once passed.
  int Left() const {
    if (unlimited_) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now()).count();
    return left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
  }
  bool Passed() const { return !unlimited_ && Clock::now() >= end_; }

private:
  bool unlimited_;
  Clock::time_point end_;
};

// One thread serves both pipes with poll: the output is always drained while input is pending.
// Returns false when the deadline passed first.
bool Exchange(int inputPipe, int outputPipe, const std::string& input, std::string& captured,
              const TDeadline& deadline) {
  TUniqueFd in(inputPipe), out(outputPipe);
  size_t sent = 0;
  if (input.empty()) in.Reset();
  char buffer[65536];
  while (out) {
    // Checked on every turn: a child that never stops writing keeps poll ready for ever.
    if (deadline.Passed()) return false;
    pollfd polls[2] = {{out.Get(), POLLIN, 0}, {in.Get(), POLLOUT, 0}};  // -1 entries are skipped
    const int ready = ::poll(polls, 2, deadline.Left());
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    if (polls[1].revents) {
      const ssize_t n = ::write(in.Get(), input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      // The child may stop reading and close its input: what it did not take is dropped quietly.
      const bool failed = n < 0 && errno != EINTR && errno != EAGAIN;
      if (failed || sent == input.size()) in.Reset();
    }
    if (polls[0].revents) {
      const ssize_t n = ::read(out.Get(), buffer, sizeof buffer);
      if (n > 0)
        captured.append(buffer, static_cast<size_t>(n));
      else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        out.Reset();
    }
  }
  return true;
}

}  // namespace

bool RunAndCapture(const std::vector<std::string>& commandLine, const std::string& input, std::string& output,
                   int timeoutMs) {
  const TDeadline deadline(timeoutMs);
  TChildProcessOptions options;
  options.argv = commandLine;
  options.input = TChildStream::Pipe;
  options.output = TChildStream::Pipe;
  options.error = TChildStream::AsOutput;
  TChildProcess child;
  if (!child.Start(options)) return false;
  const int inputPipe = child.TakeInput();
  ::fcntl(inputPipe, F_SETFL, ::fcntl(inputPipe, F_GETFL) | O_NONBLOCK);
  std::string captured;
  bool completed = Exchange(inputPipe, child.TakeOutput(), input, captured, deadline);
  if (completed) completed = child.Wait(deadline.Left());
  if (!completed) {
    // The destructor would do it too; said here because it is the time-out's contract.
    child.Terminate();
    return false;
  }
  output = std::move(captured);
  return true;
}

bool RunAndCapture(const std::string& commandLine, const std::string& input, std::string& output, int timeoutMs) {
  std::vector<std::string> argv;
  try {
    argv = SplitCommandLine(commandLine);
  } catch (const ECommandLineError&) {
    return false;
  }
  if (argv.empty()) return false;
  return RunAndCapture(argv, input, output, timeoutMs);
}

}  // namespace qm
