// A worker that reads a child process's output pipe until it ends.
#include "foundation/OutputMonitorThread.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <thread>

#include "platform/os/GuiCallQueue.h"

namespace qm {

TOutputMonitorThread::~TOutputMonitorThread() {
  // Cancel first: a pipe that stays open without data would otherwise keep the worker waiting.
  CancelRead();
  Shutdown();
  if (pipeHandle_ >= 0) ::close(pipeHandle_);
}

void TOutputMonitorThread::SetPipe(int handle) {
  WaitForIdle();
  // Reset only after the previous job is idle, or that job could miss its cancel and read on.
  cancel_.Reset();
  pipeHandle_ = handle;
  Start();
}

void TOutputMonitorThread::CancelRead() { cancel_.Set(); }

int32_t TOutputMonitorThread::PendingBytes() const {
  int count = 0;
  const int pipe = pipeHandle_;
  if (pipe < 0 || ::ioctl(pipe, FIONREAD, &count) != 0) return 0;
  return count;
}

void TOutputMonitorThread::WaitForWrittenBytes() {
  int64_t mark;
  {
    std::lock_guard lock(takeMutex_);
    // With 10000 bytes taken and 300 still in the pipe, the mark is 10300. The lock keeps a read
    // from moving bytes between the two figures.
    mark = bytesTaken_ + PendingBytes();
  }
  while (bytesHanded_ < mark && !Idle()) {
    // A synchronized OnRead runs from this queue, so bytesHanded_ could not advance without
    // serving it here.
    GuiCallQueue().ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TOutputMonitorThread::DoWork() {
  const int pipe = pipeHandle_;
  if (pipe < 0) return;
  std::exception_ptr failure;
  try {
    ReadUntilEnd(pipe);
  } catch (...) {
    failure = std::current_exception();
  }
  // OnEnd runs even after a failed OnRead, so its receiver always learns that the job is over.
  try {
    if (OnEnd) Synchronize([this] { OnEnd(); });
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  ::close(pipe);
  pipeHandle_ = -1;
  // Rethrown only now, so that a failed handler still leaves the pipe closed and the handle at -1.
  if (failure) std::rethrow_exception(failure);
}

void TOutputMonitorThread::ReadUntilEnd(int pipe) {
  for (;;) {
    // Waits outside takeMutex_, so a silent pipe does not block WaitForWrittenBytes() on the lock.
    if (cancel_.WaitFor(pipe, POLLIN) == TCancelEvent::TWait::Cancelled) return;
    ssize_t n;
    {
      std::lock_guard lock(takeMutex_);
      n = ::read(pipe, buffer_.data(), buffer_.size());
      if (n > 0) bytesTaken_ += n;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytesRead_ = static_cast<int32_t>(n);
    if (OnRead) {
      if (Synchronized)
        Synchronize([this] { OnRead(buffer_.data(), bytesRead_); });
      else
        OnRead(buffer_.data(), bytesRead_);
    }
    // Counted after OnRead returns, and also without a handler, so a waiter sees only finished
    // pieces.
    bytesHanded_ += n;
  }
}

}  // namespace qm
