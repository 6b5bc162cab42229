// A TCP stream socket of the debug connection.
#include "debug/ReDizodSocket.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "debug/DebugMessages.h"
#include "platform/rtl/Exception.h"

namespace qm {

TReDizodSocket::TReDizodSocket(int handle) : handle_(handle) {}

TReDizodSocket::~TReDizodSocket() { CloseHandle(); }

int TReDizodSocket::Handle() const {
  std::lock_guard lock(mutex_);
  return handle_;
}

// Returns true just for the call that found an open handle. When two threads close at once, the
// exchange under the lock lets one of them win, so Close raises OnClose once.
bool TReDizodSocket::CloseHandle() {
  std::lock_guard lock(mutex_);
  if (handle_ < 0) return false;
  const int handle = std::exchange(handle_, -1);
  ::shutdown(handle, SHUT_RDWR);
  // A descriptor still in use is parked instead of closed. With one recv blocked, users_ is 1: the
  // shutdown wakes it, and its Release brings the count to 0 and closes the parked number.
  if (users_ == 0)
    ::close(handle);
  else
    closePending_ = handle;
  return true;
}

void TReDizodSocket::Close() {
  // CloseHandle has released the mutex by now, so a handler may call Handle or Close without
  // deadlocking on it.
  if (CloseHandle() && OnClose) OnClose(this);
}

int TReDizodSocket::Detach() {
  std::lock_guard lock(mutex_);
  return std::exchange(handle_, -1);
}

void TReDizodSocket::Attach(int handle) {
  std::lock_guard lock(mutex_);
  handle_ = handle;
}

int TReDizodSocket::Acquire() {
  std::lock_guard lock(mutex_);
  if (handle_ < 0) return -1;
  ++users_;
  return handle_;
}

void TReDizodSocket::Release() {
  std::lock_guard lock(mutex_);
  if (--users_ == 0 && closePending_ >= 0) {
    ::close(closePending_);
    closePending_ = -1;
  }
}

// Returns true when the error ended the socket. The report comes before Close, so OnError is
// raised ahead of OnClose.
bool TReDizodSocket::FailedCall(int code, const char* apiName) {
  // Would-block is no error; a blocking socket only meets it with a time-out set.
  if (code == EAGAIN || code == EWOULDBLOCK) return false;
  if (code != 0) ReportError(code, apiName);
  Close();
  return true;
}

int TReDizodSocket::Receive(void* buffer, int length) {
  const int handle = Acquire();
  if (handle < 0) return 0;
  ssize_t result;
  int code = 0;
  if (length == -1) {
    int available = 0;
    result = ::ioctl(handle, FIONREAD, &available) == 0 ? available : -1;
    // Saved at once because the close inside Release may overwrite errno.
    if (result < 0) code = errno;
  } else {
    do {
      // A negative length other than -1 becomes 0 here; cast directly, it would turn into a huge
      // size_t.
      result = ::recv(handle, buffer, static_cast<size_t>(length < 0 ? 0 : length), 0);
    } while (result < 0 && errno == EINTR);
    if (result < 0) code = errno;
  }
  Release();
  // Runs after Release, so this call no longer counts as a user when FailedCall closes the socket.
  if (result < 0) FailedCall(code, length == -1 ? "ioctl" : "recv");
  return static_cast<int>(result);
}

int TReDizodSocket::Send(const void* buffer, int length) {
  if (length <= 0) return 0;
  const int handle = Acquire();
  if (handle < 0) return 0;
  const char* next = static_cast<const char*>(buffer);
  size_t left = static_cast<size_t>(length);
  int code = 0;
  while (left > 0) {
    const ssize_t sent = ::send(handle, next, left, MSG_NOSIGNAL);
    // An interrupted call sent nothing, so it is repeated with next and left unchanged.
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) {
      code = errno;
      break;
    }
    next += sent;
    left -= static_cast<size_t>(sent);
  }
  Release();
  if (left > 0) {
    FailedCall(code, "send");
    return -1;
  }
  return length;
}

void TReDizodSocket::ReportError(int code, const char* apiName) {
  // SetLastError takes the mutex itself and drops it before OnError, so the handler can read
  // LastError.
  SetLastError(Format(kSocketErrorFormat, std::string(std::strerror(code)), code, std::string(apiName)));
  if (OnError) OnError(this);
}

std::string TReDizodSocket::LastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

void TReDizodSocket::SetLastError(std::string text) {
  std::lock_guard lock(mutex_);
  lastError_ = std::move(text);
}

}  // namespace qm
