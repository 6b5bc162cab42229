// The accept server: a worker that, once per debug start, listens on the debug port, accepts the
// module's connection, reads its greeting and hands the connection over.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "debug/DebugConnection.h"
#include "debug/PendingGreetings.h"
#include "debug/ReDizodSocketServer.h"
#include "foundation/DbgThread.h"
#include "platform/rtl/Method.h"

namespace qm {

// Each listen job accepts until the listening socket is closed (StopListening). Only connections
// whose greeting carries the job's secret are handed over; others are closed and the job goes on.
// Every wait here that runs on the GUI thread serves the GUI call queue, so the job's
// synchronised calls go on.
class TQnServerThread : public TDbgThread {
public:
  TQnServerThread();
  // Stops listening and waits for the job.
  ~TQnServerThread() override;

  // The port the next listen job binds: DebugPort() unless set here (0: any free port). When
  // another program holds it, the job listens on a free port (ListeningPort).
  void SetPort(int port) { port_ = port; }
  // How long a connection may take to greet; TPendingGreetings::kDefaultTimeLimit unless set.
  void SetGreetingTimeLimit(std::chrono::milliseconds limit) { greetingTimeLimit_ = limit; }
  // Starts a listen job with a new secret when none runs, then waits until the socket listens
  // (true) or the job has ended without getting that far (false; LastError says why).
  bool StartListening();
  // Closes the listening socket, which ends the job and closes connections still greeting.
  void StopListening();

  bool Ready() const { return ready_; }
  // The port being listened on: the one to tell the module.
  uint16_t ListeningPort() const { return server_.BoundPort(); }
  // The secret of the listen job started last: the one to tell the module.
  const std::string& Secret() const { return secret_; }
  std::string LastError() const { return server_.LastError(); }

  // On the GUI thread, for each connection greeted with the secret: the handler may move the
  // socket out to keep it; one left behind is closed.
  TMethod<void(TDebugConnection& connection)> OnAccepted;
  // On the GUI thread, when a listen job ends (also when it could not listen at all).
  TMethod<void()> OnListenEnd;

protected:
  void DoWork() override;

private:
  void ServerClosed(TObject* sender);
  void AcceptAndGreet();

  TReDizodSocketServer server_;
  std::atomic<int> port_;
  std::atomic<std::chrono::milliseconds> greetingTimeLimit_{TPendingGreetings::kDefaultTimeLimit};
  std::string secret_;  // written only while no job runs
  std::atomic<bool> busy_{false};  // a listen job was started and has not ended
  std::atomic<bool> ready_{false};
  std::atomic<bool> stopRequested_{false};
};

}  // namespace qm
