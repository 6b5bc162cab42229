// The accept server of the debug connection.
#include "debug/QnServerThread.h"

#include "debug/DebugPort.h"
#include "debug/WaitServingGuiCalls.h"

namespace qm {

TQnServerThread::TQnServerThread() : port_(DebugPort()) {
  server_.OnClose = TMethod<void(TObject*)>::Of<&TQnServerThread::ServerClosed>(this);
}

TQnServerThread::~TQnServerThread() {
  StopListening();
  Shutdown();
}

void TQnServerThread::ServerClosed(TObject*) { ready_ = false; }

bool TQnServerThread::StartListening() {
  if (!busy_.exchange(true)) {
    stopRequested_ = false;
    ready_ = false;
    Start();
  }
  WaitServingGuiCalls([this] { return ready_ || !busy_ || Terminated(); });
  return ready_;
}

void TQnServerThread::StopListening() {
  if (!busy_) return;
  // The flag first: a job that has not made its socket yet closes it as soon as it has.
  stopRequested_ = true;
  server_.Close();
  std::lock_guard lock(greetingMutex_);
  if (greeting_) greeting_->Close();
}

void TQnServerThread::DoWork() {
  // However the job ends, a start that waits for it must learn that it has.
  struct TJobEnd {
    std::atomic<bool>& busy;
    ~TJobEnd() { busy = false; }
  } jobEnd{busy_};
  if (server_.CreateAndBind(port_) && server_.Listen() && !stopRequested_) ready_ = true;
  while (ready_ && server_.IsOpen() && !stopRequested_) {
    if (!server_.ListenAndAccept()) break;
    TDebugConnection connection;
    connection.socket = server_.TakeAccepted();
    connection.peer = server_.PeerAddress();
    // A greeting that never ends within its limit is not the module: this start fails.
    if (!Greet(connection)) break;
    Synchronize([&] {
      if (OnAccepted) OnAccepted(connection);
    });
  }
  server_.Close();
  Synchronize([this] {
    if (OnListenEnd) OnListenEnd();
  });
}

bool TQnServerThread::Greet(TDebugConnection& connection) {
  TReDizodSocket peer(connection.socket.Release());
  {
    std::lock_guard lock(greetingMutex_);
    greeting_ = &peer;
  }
  const bool greeted = !stopRequested_ && peer.ReadUntilZero(connection.greeting, connection.received);
  {
    std::lock_guard lock(greetingMutex_);
    greeting_ = nullptr;
  }
  connection.socket.Reset(peer.Detach());
  return greeted && connection.socket.Valid();
}

}  // namespace qm
