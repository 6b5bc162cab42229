// The accept server as the debug session uses it: one connection per start, and a wait for it
// that also ends when the interpreter does.
#pragma once

#include <atomic>
#include <mutex>

#include "debug/QnServerThread.h"
#include "platform/os/ChildProcess.h"

namespace qm {

class TQnSimpleServerThread : public TQnServerThread {
public:
  TQnSimpleServerThread();
  ~TQnSimpleServerThread() override;

  // Before each start: clears the flags and closes a connection nobody took.
  void ResetFlags();
  // Waits in 1 ms steps until a connection arrived (true) or the listen job ended without one
  // (false). Also false as soon as process, when given, has ended: an interpreter that ends
  // without connecting never will.
  bool WaitForConnection(TChildProcess* process);
  // The first connection of this start; later ones are closed. Empty before it arrived.
  TDebugConnection TakeConnection();

  bool Done() const { return done_; }
  bool Failed() const { return failed_; }

private:
  void Accepted(TDebugConnection& connection);
  void ListenEnded();

  std::mutex mutex_;
  TDebugConnection connection_;
  bool connected_ = false;
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
};

}  // namespace qm
