// The accept server as the debug session uses it.
#include "debug/QnSimpleServerThread.h"

#include <utility>

#include "debug/WaitServingGuiCalls.h"

namespace qm {

TQnSimpleServerThread::TQnSimpleServerThread() {
  OnAccepted = TMethod<void(TDebugConnection&)>::Of<&TQnSimpleServerThread::Accepted>(this);
  OnListenEnd = TMethod<void()>::Of<&TQnSimpleServerThread::ListenEnded>(this);
}

TQnSimpleServerThread::~TQnSimpleServerThread() {
  // The job calls this object's handlers: it must end while they still exist.
  StopListening();
  Shutdown();
}

void TQnSimpleServerThread::ResetFlags() {
  std::lock_guard lock(mutex_);
  connection_ = TDebugConnection();
  connected_ = false;
  done_ = false;
  failed_ = false;
}

void TQnSimpleServerThread::Accepted(TDebugConnection& connection) {
  std::lock_guard lock(mutex_);
  if (connected_) return;
  connection_ = std::move(connection);
  connected_ = true;
  done_ = true;
}

void TQnSimpleServerThread::ListenEnded() {
  std::lock_guard lock(mutex_);
  // After a connection the job ends normally when listening stops; only without one did it fail.
  if (!connected_) failed_ = true;
  done_ = true;
}

bool TQnSimpleServerThread::WaitForConnection(TChildProcess* process) {
  bool processEnded = false;
  WaitServingGuiCalls([&] {
    if (done_) return true;
    processEnded = process && process->Wait(0);
    return processEnded;
  });
  return !processEnded && !failed_;
}

TDebugConnection TQnSimpleServerThread::TakeConnection() {
  std::lock_guard lock(mutex_);
  return std::exchange(connection_, TDebugConnection());
}

}  // namespace qm

