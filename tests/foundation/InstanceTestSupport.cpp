// Spawning instance_helper, and the instance list's socket files.
#include "tests/foundation/InstanceTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/os/RuntimeDirectory.h"
#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace qm::test {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for pid to exit, at most timeout; true when it did.
bool WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
    // An error other than an interruption, such as no such child, also counts as exited, since
    // waiting longer would not help.
    if (done == pid || (done < 0 && errno != EINTR)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

THelperProcess::THelperProcess(const std::vector<std::string>& arguments) {
  int in[2], out[2];
  // Close-on-exec keeps the original pipe ends out of the helper, and only the copies made below
  // as 0 and 1 stay open there. If the helper inherited the writing end of its own input, it would
  // never see that input end.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<std::string> words{QM_INSTANCE_HELPER};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings in words, which must not change or grow before the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int error = ::posix_spawn(&pid_, QM_INSTANCE_HELPER, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  input_ = in[1];
  output_ = out[0];
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error(std::string("cannot start the helper: ") + std::strerror(error));
  }
}

THelperProcess::~THelperProcess() {
  // Closing the input first gives the helper an end of file to exit on. It is killed only if it is
  // still running after 10 seconds.
  if (input_ >= 0) ::close(input_);
  if (pid_ > 0 && !WaitExit(pid_, std::chrono::seconds(10))) Kill();
  if (output_ >= 0) ::close(output_);
}

// One read may bring several lines or part of one, so the rest stays in pending_ for the next
// call. Gives nothing on timeout, on an error or at the end of the output, even if an unfinished
// line is left.
std::optional<std::string> THelperProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    // Worked out anew on each turn, so output arriving in small pieces cannot stretch the total
    // wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd entry{output_, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[512];
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

// Lines before the match are dropped for good, so callers must ask for lines in the order the
// helper prints them.
std::optional<std::string> THelperProcess::LineStarting(const std::string& prefix) {
  for (std::optional<std::string> line; (line = ReadLine());)
    if (line->compare(0, prefix.size(), prefix) == 0) return line;
  return std::nullopt;
}

std::vector<std::string> THelperProcess::Finish() {
  if (input_ >= 0) ::close(input_);
  // Marks the input as closed, so the destructor does not close the same number again.
  input_ = -1;
  std::vector<std::string> lines;
  // Output is read before waiting for the exit, since a helper blocked on a full pipe could not
  // end.
  for (std::optional<std::string> line; (line = ReadLine());) lines.push_back(*line);
  Reap();
  return lines;
}

void THelperProcess::Signal(int signal) {
  // The check matters: with pid_ at -1, kill would signal every process the user may signal.
  if (pid_ > 0) ::kill(pid_, signal);
}

bool THelperProcess::Stop() {
  Signal(SIGSTOP);
  for (int turn = 0; turn < 4000; ++turn) {
    int status = 0;
    // WUNTRACED makes waitpid report a stopped child as well as an ended one. Up to 4000 turns of
    // 5 ms allow about 20 seconds, and a child that ended instead gives false.
    const pid_t changed = ::waitpid(pid_, &status, WNOHANG | WUNTRACED);
    if (changed == pid_) return WIFSTOPPED(status);
    if (changed < 0 && errno != EINTR) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void THelperProcess::Kill() {
  Signal(SIGKILL);
  Reap();
}

void THelperProcess::Reap() {
  if (pid_ <= 0) return;
  if (!WaitExit(pid_, std::chrono::seconds(10))) {
    ::kill(pid_, SIGKILL);
    WaitExit(pid_, std::chrono::seconds(10));
  }
  // Once the child is reaped its number may be given to another process, so it is forgotten here.
  pid_ = -1;
}

// Reads the list file of that name, one socket name per line. Text after the last line break is
// left out.
std::vector<std::string> ListedSockets(const std::string& name) {
  const std::string text = ReadWholeFile(RuntimeDirectory() / (RuntimeFileName(name) + ".instances"));
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    names.push_back(text.substr(start, end - start));
  return names;
}

}  // namespace qm::test
