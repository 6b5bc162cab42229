// Child processes started from an argv (never through a shell), each in its own process group.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/UniqueFd.h"

namespace qm {

// Where one of the child's standard streams goes.
enum class TChildStream {
  Inherit,   // the parent's own
  Null,      // /dev/null
  Pipe,      // a new pipe; the parent takes its end with TakeInput, TakeOutput or TakeError
  AsOutput,  // standard error only: wherever standard output goes, so both keep their write order
};

struct TChildProcessOptions {
  // argv[0] is searched in PATH unless it holds a "/".
  std::vector<std::string> argv{};
  // Empty: the parent's current directory.
  std::filesystem::path workingDirectory{};
  // "NAME=value" entries; none: the parent's environment.
  std::optional<std::vector<std::string>> environment{};
  TChildStream input = TChildStream::Inherit;
  TChildStream output = TChildStream::Inherit;
  TChildStream error = TChildStream::Inherit;
};

// Every descriptor this process makes is close-on-exec, so a child gets its three standard streams
// and nothing else: no child or grandchild can keep another child's pipe open by accident.
// The child's process group is its own pid; terminating kills the whole group with SIGKILL at once,
// as the program's stop command ends a program without asking. One thread at a time waits.
class TChildProcess {
public:
  TChildProcess() = default;
  // A child not yet waited for is terminated (with its group) and reaped.
  ~TChildProcess();
  // Deleted so that one child is waited for once.
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  // False when the child could not be started (a missing program, a bad working directory, no
  // descriptors left); StartError then holds the errno value.
  bool Start(const TChildProcessOptions& options);
  int StartError() const { return startError_; }

  // The child's pid, which is also its process group; -1 before Start and after ReleasePid.
  pid_t Pid() const { return pid_; }

  // The parent's end of a stream started as TChildStream::Pipe; the caller owns it from now on.
  // -1 when there is none (or it was taken already).
  int TakeInput() { return input_.Release(); }
  int TakeOutput() { return output_.Release(); }
  int TakeError() { return error_.Release(); }

  // Waits up to timeoutMs (-1: without limit) for the child's end and reaps it. True when it has
  // ended; Status() then holds its wait status (WIFEXITED, WEXITSTATUS, ...).
  bool Wait(int timeoutMs = -1);
  bool Ended() const { return reaped_; }
  int Status() const { return status_; }

  // Kills the child's process group, grandchildren included, and reaps the child.
  void Terminate();

  // Hands the child over to another waiter (a process monitor): this object will neither wait
  // for it nor kill it. Returns the pid, or -1 when there is no child to hand over.
  pid_t ReleasePid();

private:
  pid_t pid_ = -1;
  TUniqueFd pidFd_;  // readable once the child has ended; empty where the kernel has no pidfd
  TUniqueFd input_;
  TUniqueFd output_;
  TUniqueFd error_;
  bool reaped_ = false;
  int status_ = 0;
  int startError_ = 0;
};

// SIGKILL to every process of the group; a group that no longer exists is no error.
// After its leader was reaped the number can only name another group once the old one is empty
// and the pid has wrapped around, which is why callers kill soon after the leader's end.
void KillProcessGroup(pid_t group);

// Ignores SIGPIPE for the whole process (once), so that writing to a pipe whose reader has gone
// fails with EPIPE instead of ending the program. Children get the default action back.
void IgnoreBrokenPipeSignal();

}  // namespace qm
