// The accept server: a worker that, once per debug start, listens on the debug port, accepts the
// module's connection, reads its greeting and hands the connection over.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "debug/ReDizodSocketServer.h"
#include "foundation/DbgThread.h"
#include "platform/os/UniqueFd.h"
#include "platform/rtl/Method.h"

namespace qm {

// A connection from the debugger module, greeted.
struct TDebugConnection {
  TUniqueFd socket;
  sockaddr_in peer{};
  std::string greeting;
  // What the module sent after the greeting's zero byte: the start of its first frame.
  std::string received;
};

// Each listen job accepts until the listening socket is closed (StopListening). Every wait here
// that runs on the GUI thread serves the GUI call queue, so the job's synchronised calls go on.
class TQnServerThread : public TDbgThread {
public:
  TQnServerThread();
  // Stops listening and waits for the job.
  ~TQnServerThread() override;

  // The port the next listen job binds: DebugPort() unless set here (0: any free port).
  void SetPort(int port) { port_ = port; }
  // Starts a listen job when none runs, then waits until the socket listens (true) or the job has
  // ended without getting that far (false; LastError says why).
  bool StartListening();
  // Closes the listening socket and a connection still being greeted, which ends the job.
  void StopListening();

  bool Ready() const { return ready_; }
  // The port being listened on: useful when the configured one was 0.
  uint16_t ListeningPort() const { return server_.BoundPort(); }
  std::string LastError() const { return server_.LastError(); }

  // On the GUI thread, for each greeted connection: the handler may move the socket out to keep
  // it; one left behind is closed.
  TMethod<void(TDebugConnection& connection)> OnAccepted;
  // On the GUI thread, when a listen job ends (also when it could not listen at all).
  TMethod<void()> OnListenEnd;

protected:
  void DoWork() override;

private:
  bool Greet(TDebugConnection& connection);
  void ServerClosed(TObject* sender);

  TReDizodSocketServer server_;
  std::atomic<int> port_;
  std::atomic<bool> busy_{false};  // a listen job was started and has not ended
  std::atomic<bool> ready_{false};
  std::atomic<bool> stopRequested_{false};
  std::mutex greetingMutex_;
  TReDizodSocket* greeting_ = nullptr;  // the connection being greeted, for StopListening
};

}  // namespace qm
