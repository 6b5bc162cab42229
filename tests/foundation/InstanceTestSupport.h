// Peer processes and raw socket requests for the tests of the instance list and the open checker.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/foundation/InstanceSocketBytes.h"

namespace qm::test {

// One running instance_helper with its input and output on pipes. Every wait is bounded.
class THelperProcess {
public:
  explicit THelperProcess(const std::vector<std::string>& arguments);
  // Ends the input and waits a while for the exit, then kills.
  ~THelperProcess();
  THelperProcess(const THelperProcess&) = delete;
  THelperProcess& operator=(const THelperProcess&) = delete;

  // The next output line; nullopt when the output ended or nothing came in time.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Skips lines up to the first that starts with prefix; nullopt when none came in time.
  std::optional<std::string> LineStarting(const std::string& prefix);
  // Ends the input and returns every line printed until the helper exited.
  std::vector<std::string> Finish();
  void Signal(int signal);
  // SIGSTOP, then waits until every thread of the helper has stopped; true when it has.
  bool Stop();
  // SIGKILL, then waits for the process to be gone.
  void Kill();
  pid_t Pid() const { return pid_; }

private:
  void Reap();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
};

// The socket file names listed for the instance list called name, in joining order.
std::vector<std::string> ListedSockets(const std::string& name);


}  // namespace qm::test
