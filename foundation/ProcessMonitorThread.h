// A worker that waits for a child process to end.
#pragma once

#include <sys/types.h>

#include <atomic>

#include "foundation/DbgThread.h"
#include "platform/rtl/Method.h"

namespace qm {

// The handle is the child's pid (handed over by TChildProcess::ReleasePid); -1 means "no process".
// The job reaps that child alone (waitpid on its pid), so it never takes another's exit status.
// It ends only when the child does: end the child (KillProcessGroup) before destroying a monitor
// that still waits.
class TProcessMonitorThread : public TDbgThread {
public:
  TProcessMonitorThread() = default;
  ~TProcessMonitorThread() override;

  // Takes the child and starts waiting for it; -1 runs a job that does nothing. Waits for a
  // previous job first.
  void SetProcess(pid_t handle);
  pid_t ProcessHandle() const { return processHandle_; }

  // On the GUI thread, after OnTerminateDirect.
  TMethod<void()> OnTerminate;
  // On the worker thread, as soon as the child has ended.
  TMethod<void()> OnTerminateDirect;

protected:
  void DoWork() override;

private:
  std::atomic<pid_t> processHandle_{-1};
};

}  // namespace qm
