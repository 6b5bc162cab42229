// A debug session while other local programs poll its port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/os/UniqueFd.h"
#include "tests/debug/debugger/DebuggerSessionFixture.h"

namespace qm {
namespace {

using test::DebuggerSessionTest;

// A loopback port that was free a moment ago, to configure as the debug port.
uint16_t FreeLoopbackPort() {
  TUniqueFd probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(probe.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 0;
  ::getsockname(probe.Get(), reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// Connects to the port again and again, staying silent or sending a greeting of the module's kind
// with a guessed secret, and keeps whatever it is sent.
class TPortPoller {
public:
  TPortPoller(uint16_t port, bool greets) : port_(port), greets_(greets), thread_([this] { Poll(); }) {}
  ~TPortPoller() { Stop(); }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::string Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

private:
  void Poll() {
    while (!stop_) {
      TUniqueFd peer(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(port_);
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(peer.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      const std::string greeting = "ReDizod 1.00 perl 5.036000 secret=" + std::string(64, '0') + '\0';
      if (greets_) ::send(peer.Get(), greeting.data(), greeting.size(), MSG_NOSIGNAL);
      // Short receive waits, so that a stop is seen while the connection stays open.
      const timeval wait{0, 20000};
      ::setsockopt(peer.Get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      char chunk[4096];
      while (!stop_) {
        const ssize_t count = ::recv(peer.Get(), chunk, sizeof chunk, 0);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        if (count <= 0) break;
        std::lock_guard lock(mutex_);
        received_.append(chunk, static_cast<size_t>(count));
      }
    }
  }

  const uint16_t port_;
  const bool greets_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
  std::thread thread_;  // last: it uses everything above
};

TEST_F(DebuggerSessionTest, ASessionStopsAndStepsWhileAnotherProgramPollsItsPort) {
  const uint16_t port = FreeLoopbackPort();
  ASSERT_NE(port, 0);
  debugger.SetPort(port);
  TPortPoller silent(port, false), greeting(port, true);
  Fixture("calls.pl");
  debugger.Settings().Environment = {{"QM_REQUEST", "password=secret"}};
  debugger.BreakPoints().AddBreakPoint((test::kSessionFixtures / "calls.pl").lexically_normal().string(), 9);
  debugger.Run();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 9);
  debugger.StepInto();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 4);
  debugger.BreakPoints().Clear();
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(output, "total=13\n");
  EXPECT_TRUE(errors.empty());
  for (TPortPoller* poller : {&silent, &greeting}) {
    poller->Stop();
    EXPECT_EQ(poller->Received(), "") << "no set-up statement reached the other program";
  }
}

}  // namespace
}  // namespace qm
