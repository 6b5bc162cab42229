// The accept server of the debug connection.
#include "debug/QnServerThread.h"

#include <algorithm>
#include <cerrno>

#include "debug/DebugPort.h"
#include "debug/DebugSecret.h"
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
    std::optional<std::string> secret = MakeDebugSecret();
    if (!secret) {
      server_.ReportError(errno, "getrandom");
      busy_ = false;
      return false;
    }
    secret_ = std::move(*secret);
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
}

void TQnServerThread::DoWork() {
  // However the job ends, a start that waits for it must learn that it has.
  struct TJobEnd {
    std::atomic<bool>& busy;
    ~TJobEnd() { busy = false; }
  } jobEnd{busy_};
  if (server_.CreateAndBind(port_) && server_.Listen() && !stopRequested_) ready_ = true;
  if (ready_) AcceptAndGreet();
  server_.Close();
  Synchronize([this] {
    if (OnListenEnd) OnListenEnd();
  });
}

void TQnServerThread::AcceptAndGreet() {
  using TClock = TPendingGreetings::TClock;
  TPendingGreetings greetings(secret_, greetingTimeLimit_.load());
  while (ready_ && server_.IsOpen() && !stopRequested_) {
    std::vector<pollfd> polled = greetings.PollList();
    const auto waited = server_.WaitForConnection(polled, greetings.MillisecondsToNextLimit(TClock::now()));
    if (waited == TReDizodSocketServer::TWaitResult::Closed) break;
    for (TDebugConnection& connection : greetings.Read(polled, TClock::now())) {
      Synchronize([&] {
        if (OnAccepted) OnAccepted(connection);
      });
    }
    if (waited != TReDizodSocketServer::TWaitResult::ConnectionWaiting) continue;
    // All that wait are taken, so that peers flooding the small backlog cannot keep the module's
    // connect waiting; no more than there is room for, so that none is closed unread.
    const size_t room = TPendingGreetings::kMaxPending - std::min(greetings.Count(), TPendingGreetings::kMaxPending - 1);
    for (size_t taken = 0; taken < room; ++taken) {
      const auto accepted = server_.Accept();
      if (accepted == TReDizodSocketServer::TAcceptResult::Failed) return;
      if (accepted == TReDizodSocketServer::TAcceptResult::NoneWaiting) break;
      greetings.Add(server_.TakeAccepted(), server_.PeerAddress(), TClock::now());
    }
  }
}

}  // namespace qm
