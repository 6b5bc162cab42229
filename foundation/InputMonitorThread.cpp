// A worker that feeds a child process's input pipe from a file or a text, then closes it.
#include "foundation/InputMonitorThread.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/os/ChildProcess.h"

namespace qm {

TInputMonitorThread::~TInputMonitorThread() {
  CancelWrite();
  Shutdown();
  if (pipeHandle_ >= 0) ::close(pipeHandle_);
  if (fileHandle_ >= 0) ::close(fileHandle_);
}

bool TInputMonitorThread::OpenInputFile(const std::filesystem::path& fileName) {
  WaitForIdle();
  if (fileHandle_ >= 0) ::close(fileHandle_);
  fileHandle_ = -1;
  const int file = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct stat status;
  if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(file);
    return false;
  }
  ::posix_fadvise(file, 0, 0, POSIX_FADV_SEQUENTIAL);
  fileHandle_ = file;
  return true;
}

void TInputMonitorThread::SetInputText(std::string text) {
  WaitForIdle();
  inputText_ = std::move(text);
}

void TInputMonitorThread::SetPipeAndStart(int handle) {
  WaitForIdle();
  cancel_.Reset();
  pipeHandle_ = handle;
  Start();
}

void TInputMonitorThread::CancelWrite() { cancel_.Set(); }

void TInputMonitorThread::DoWork() {
  const int pipe = pipeHandle_;
  if (pipe < 0) return;
  // The child reading may stall for ever; a non-blocking pipe lets CancelWrite end the wait.
  // Only our own end changes: the child's end is a separate open file.
  const int flags = ::fcntl(pipe, F_GETFL);
  if (flags >= 0) ::fcntl(pipe, F_SETFL, flags | O_NONBLOCK);
  IgnoreBrokenPipeSignal();
  if (fileHandle_ >= 0) {
    CopyFile(pipe);
    ::close(fileHandle_);
    fileHandle_ = -1;
  } else {
    WriteWhole(pipe, inputText_.data(), inputText_.size());
    inputText_.clear();
  }
  ::close(pipe);
  pipeHandle_ = -1;
}

bool TInputMonitorThread::CopyFile(int pipe) {
  const int file = fileHandle_;
  struct stat status;
  if (::fstat(file, &status) != 0 || ::lseek(file, 0, SEEK_SET) != 0) return false;
  std::array<char, kPieceSize> piece;
  off_t remaining = status.st_size;
  while (remaining > 0) {
    const size_t wanted = static_cast<size_t>(std::min<off_t>(remaining, kPieceSize));
    const ssize_t n = ::read(file, piece.data(), wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (!WriteWhole(pipe, piece.data(), static_cast<size_t>(n))) return false;
    remaining -= n;
  }
  return true;
}

// False when the reader has gone (EPIPE, quietly), on any other error, or when cancelled.
bool TInputMonitorThread::WriteWhole(int pipe, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(pipe, bytes, count);
    if (n > 0) {
      bytes += n;
      count -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (cancel_.WaitFor(pipe, POLLOUT) == TCancelEvent::TWait::Cancelled) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace qm
