// A worker that waits for a child process to end.
#include "foundation/ProcessMonitorThread.h"

#include <sys/wait.h>

#include <cerrno>

namespace qm {

TProcessMonitorThread::~TProcessMonitorThread() { Shutdown(); }

void TProcessMonitorThread::SetProcess(pid_t handle) {
  WaitForIdle();
  processHandle_ = handle;
  Start();
}

void TProcessMonitorThread::DoWork() {
  const pid_t pid = processHandle_;
  if (pid <= 0) return;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  processHandle_ = -1;
  if (OnTerminateDirect) OnTerminateDirect();
  if (OnTerminate) Synchronize([this] { OnTerminate(); });
}

}  // namespace qm
