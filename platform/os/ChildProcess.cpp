// Child processes started from an argv (never through a shell), each in its own process group.
#include "platform/os/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

// posix_spawnp reads this when the options carry no environment of their own.
extern char** environ;

namespace qm {

namespace {

// A child's end placed below 3 would be its own dup2 target, which does not clear close-on-exec.
int MoveAboveStandardStreams(TUniqueFd& fd) {
  // Numbers 0 to 2 turn up here when this process itself runs with a standard stream closed.
  // F_DUPFD_CLOEXEC then picks the lowest free number from 3 upwards.
  if (fd.Get() > 2) return 0;
  const int moved = ::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 3);
  if (moved < 0) return errno;
  fd.Reset(moved);
  return 0;
}

// Makes a pipe; the child's end goes to child, the parent's to parent. Returns an errno value.
int MakePipe(bool childReads, TUniqueFd& child, TUniqueFd& parent) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
  // pipe2 puts the read end in ends[0] and the write end in ends[1]. For standard input childReads
  // is true, so the child gets ends[0] and the parent writes to ends[1].
  child.Reset(childReads ? ends[0] : ends[1]);
  parent.Reset(childReads ? ends[1] : ends[0]);
  // Only the child's end becomes a dup2 source, so the parent's end may keep a low number.
  return MoveAboveStandardStreams(child);
}

class TSpawnSettings {
public:
  TSpawnSettings() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
  }
  ~TSpawnSettings() {
    ::posix_spawnattr_destroy(&attributes_);
    ::posix_spawn_file_actions_destroy(&actions_);
  }
  // Deleted so that the settings are destroyed once.
  TSpawnSettings(const TSpawnSettings&) = delete;
  TSpawnSettings& operator=(const TSpawnSettings&) = delete;

  posix_spawn_file_actions_t* Actions() { return &actions_; }
  posix_spawnattr_t* Attributes() { return &attributes_; }

private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// The pointers borrow the strings' own buffers, so the vector passed in must outlive the result
// and stay unchanged. The closing null pointer is what ends argv and envp for the spawn call,
// hence one extra place.
std::vector<char*> PointerArray(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

void IgnoreBrokenPipeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

void KillProcessGroup(pid_t group) {
  // killpg with 0 would hit the caller's own group, and -1 is what Pid() gives when there is no
  // child, so neither may get through.
  if (group > 0) ::killpg(group, SIGKILL);
}

TChildProcess::~TChildProcess() {
  if (pid_ > 0 && !reaped_) Terminate();
}

bool TChildProcess::Start(const TChildProcessOptions& options) {
  // pid_ stays set after the child was reaped, so a second Start on the same object gives EBUSY;
  // only ReleasePid clears it.
  if (pid_ > 0 || options.argv.empty() || options.input == TChildStream::AsOutput ||
      options.output == TChildStream::AsOutput) {
    startError_ = pid_ > 0 ? EBUSY : EINVAL;
    return false;
  }
  IgnoreBrokenPipeSignal();
  startError_ = 0;
  TUniqueFd childInput, childOutput, childError, devNull;
  TUniqueFd parentInput, parentOutput, parentError;
  // Prepares one stream and returns 0 or an errno value. Inherit and AsOutput need no descriptor.
  // /dev/null is opened once, for reading and writing, so that input, output and error can share
  // it.
  auto childEnd = [&](TChildStream stream, bool childReads, TUniqueFd& child, TUniqueFd& parent) -> int {
    if (stream == TChildStream::Pipe) return MakePipe(childReads, child, parent);
    if (stream != TChildStream::Null) return 0;
    if (!devNull) {
      devNull.Reset(::open("/dev/null", O_RDWR | O_CLOEXEC));
      if (!devNull) return errno;
      if (const int error = MoveAboveStandardStreams(devNull)) return error;
    }
    return 0;
  };
  int error = childEnd(options.input, true, childInput, parentInput);
  if (!error) error = childEnd(options.output, false, childOutput, parentOutput);
  if (!error) error = childEnd(options.error, false, childError, parentError);
  if (error) {
    startError_ = error;
    return false;
  }

  TSpawnSettings settings;
  auto redirect = [&](TChildStream stream, const TUniqueFd& pipeEnd, int target) {
    if (stream == TChildStream::Pipe)
      ::posix_spawn_file_actions_adddup2(settings.Actions(), pipeEnd.Get(), target);
    else if (stream == TChildStream::Null)
      ::posix_spawn_file_actions_adddup2(settings.Actions(), devNull.Get(), target);
    else if (stream == TChildStream::AsOutput)
      ::posix_spawn_file_actions_adddup2(settings.Actions(), STDOUT_FILENO, target);
  };
  // The child carries out the actions in the order they were added, so output must come before
  // error. With output as Pipe and error as AsOutput, the pipe is first copied to 1 and then 1 to
  // 2; the other way round, error would get the parent's old output.
  redirect(options.input, childInput, STDIN_FILENO);
  redirect(options.output, childOutput, STDOUT_FILENO);
  redirect(options.error, childError, STDERR_FILENO);
  if (!options.workingDirectory.empty())
    ::posix_spawn_file_actions_addchdir_np(settings.Actions(), options.workingDirectory.c_str());

  // The child starts with no blocked signals and the default SIGPIPE action: ignoring it here
  // must not change how pipelines inside the child end.
  sigset_t noSignals, defaults;
  sigemptyset(&noSignals);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigmask(settings.Attributes(), &noSignals);
  ::posix_spawnattr_setsigdefault(settings.Attributes(), &defaults);
  ::posix_spawnattr_setpgroup(settings.Attributes(), 0);
  ::posix_spawnattr_setflags(settings.Attributes(),
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv = PointerArray(options.argv);
  std::vector<char*> envp;
  // An environment that is present but empty gives an array with only the null pointer: the child
  // then starts without variables instead of inheriting them.
  if (options.environment) envp = PointerArray(*options.environment);
  pid_t pid = -1;
  // The spawn call returns its error number instead of setting errno.
  error = ::posix_spawnp(&pid, argv[0], settings.Actions(), settings.Attributes(), argv.data(),
                         options.environment ? envp.data() : environ);
  if (error) {
    startError_ = error;
    return false;
  }
  // The members change only after a successful spawn, so Start can be tried again after a failure.
  // The child's pipe ends stay in locals: a write end kept in this object would hold back end of
  // file from whoever reads the output.
  pid_ = pid;
  reaped_ = false;
  status_ = 0;
  // Through syscall: this glibc's <sys/pidfd.h> lacks C linkage for C++.
  pidFd_.Reset(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  input_ = std::move(parentInput);
  output_ = std::move(parentOutput);
  error_ = std::move(parentError);
  return true;
}

// Asks waitpid without blocking, sleeps until the child ends or time runs out, then asks again; a
// negative timeout lets waitpid itself block. A timeout of 0 looks once and returns.
bool TChildProcess::Wait(int timeoutMs) {
  if (pid_ <= 0) return false;
  if (reaped_) return true;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, timeoutMs < 0 ? 0 : WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      status_ = status;
      pidFd_.Reset();
      return true;
    }
    if (done < 0 && errno != EINTR) return false;  // ECHILD: someone else reaped it
    if (timeoutMs < 0) continue;
    // Rounded up, so 0.4 ms left still waits 1 ms, and 0 or less means that the deadline has
    // really passed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // The result of poll doesn't matter: after the child's end, a time-out or a signal, waitpid
    // decides on the next turn.
    if (pidFd_) {
      pollfd ready{pidFd_.Get(), POLLIN, 0};
      ::poll(&ready, 1, static_cast<int>(left));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(left < 5 ? left : 5));
    }
  }
}

void TChildProcess::Terminate() {
  if (pid_ <= 0) return;
  // Killing comes before waiting, or Wait(-1) could block for as long as the child runs. For a
  // child already reaped, the kill still reaches group members that outlived it, and Wait returns
  // at once.
  KillProcessGroup(pid_);
  Wait(-1);
}

pid_t TChildProcess::ReleasePid() {
  if (pid_ <= 0 || reaped_) return -1;
  const pid_t pid = pid_;
  // With pid_ at -1, the destructor, Wait and Terminate all leave the child alone, so the new
  // owner must reap it.
  pid_ = -1;
  pidFd_.Reset();
  return pid;
}

}  // namespace qm
