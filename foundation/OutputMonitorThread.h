// A worker that reads a child process's output pipe until it ends.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "foundation/DbgThread.h"
#include "platform/os/CancelEvent.h"
#include "platform/rtl/Method.h"

namespace qm {

// Handles are descriptors; -1 means "no handle" (0 is standard input on Linux, a real handle).
// The monitor owns the pipe it was given and closes it at the end of its job.
class TOutputMonitorThread : public TDbgThread {
public:
  static constexpr int32_t kBufferSize = 4096;

  TOutputMonitorThread() = default;
  // Cancels a read still in progress (OnEnd still runs), then waits for the job to end.
  ~TOutputMonitorThread() override;

  // Takes handle and starts reading it; -1 runs a job that does nothing. Waits for a previous
  // job first, so the monitor never holds two pipes.
  void SetPipe(int handle);
  // Ends the current read at once as if the pipe had ended: for a pipe that a process outside
  // the child's group keeps open. What is still unread is dropped.
  void CancelRead();
  int PipeHandle() const { return pipeHandle_; }
  // The bytes waiting in the pipe; 0 for none or no pipe.
  int32_t PendingBytes() const;
  // For the GUI thread: returns once every byte written to the pipe before the call has been
  // handed to OnRead, or the job has ended, serving the GUI call queue as WaitForIdle does. A
  // child that stopped after writing is then shown with all it wrote.
  void WaitForWrittenBytes();

  // OnRead runs through the GUI call queue when true, on the worker thread when false.
  bool Synchronized = false;
  // Always on the GUI thread, once per job that had a pipe.
  TMethod<void()> OnEnd;
  // Each piece read: at most kBufferSize bytes, valid during the call only.
  TMethod<void(const char* buffer, int32_t count)> OnRead;

protected:
  void DoWork() override;

private:
  void ReadUntilEnd(int pipe);

  std::array<char, kBufferSize> buffer_{};
  int32_t bytesRead_ = 0;
  // Bytes taken from the pipe and bytes handed to OnRead, over all jobs. Taking counts under the
  // lock, so the bytes in the pipe and those taken are seen together.
  std::mutex takeMutex_;
  int64_t bytesTaken_ = 0;
  std::atomic<int64_t> bytesHanded_{0};
  std::atomic<int> pipeHandle_{-1};
  TCancelEvent cancel_;
};

}  // namespace qm
