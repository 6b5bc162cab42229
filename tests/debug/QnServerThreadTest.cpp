/*
 * Runs the accepting server against real loopback connections and checks which one it hands over.
 * A start listens on a port and makes a new secret; the first connection whose greeting ends in
 * that secret is kept for TakeConnection. The calls go in the order ResetFlags, StartListening,
 * WaitForConnection, TakeConnection, and StopListening with WaitForIdle comes before another
 * start. Port and secret have to be read anew after a start, as both can change.
 */
#include "debug/QnSimpleServerThread.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "debug/GreetingReader.h"
#include "debug/ReDizodSocket.h"
#include "debug/WaitServingGuiCalls.h"
#include "platform/os/ChildProcess.h"
#include "tests/debug/SocketTestSupport.h"

namespace qm {
namespace {

using namespace std::string_literals;
using test::ConnectTo;
using test::WriteAll;

// A listening socket of our own on a free loopback port, to make the port busy.
TUniqueFd ListenOnAFreePort(uint16_t& port) {
  TUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The port stays 0, so the kernel picks a free one, and getsockname below writes it back. It is
  // busy only while the caller keeps the returned descriptor.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::listen(fd.Get(), 1), 0);
  ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// What a peer received before the server closed its connection; a receive time-out makes a
// connection the server never closes fail the test instead of hanging it.
std::string ReadUntilClosed(int fd) {
  const timeval limit{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const ssize_t count = ::recv(fd, chunk, sizeof chunk, 0);
    if (count < 0 && errno == EINTR) continue;
    // A time-out gives a text that cannot equal the expected "", so the comparison fails. An end
    // of stream and a reset both count as closed below.
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return "still open";
    if (count <= 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(count));
  }
}

bool StillOpen(int fd) {
  char byte;
  // An open, quiet connection gives EAGAIN. A closed one gives 0 and one with data waiting gives
  // 1, so both are false; the peek leaves such data in place.
  return ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN;
}

class AcceptServer : public testing::Test {
protected:
  void SetUp() override {
    server.SetPort(0);
    Restart();
  }

  void Restart() {
    // SetUp comes through here too, with nothing to stop yet. The old job has to be idle before
    // its flags are reset, and the port is read after the start because port 0 lets the system
    // choose.
    server.StopListening();
    server.WaitForIdle();
    server.ResetFlags();
    ASSERT_TRUE(server.StartListening()) << server.LastError();
    port = server.ListeningPort();
    ASSERT_NE(port, 0);
  }

  // The module's greeting with this start's secret, and the bytes that follow it.
  std::string Greeting(const std::string& text, const std::string& after = {}) {
    // The zero is added as a char: the literal "\0" would count as an empty C string and add
    // nothing.
    return text + " secret=" + server.Secret() + '\0' + after;
  }

  TQnSimpleServerThread server;
  uint16_t port = 0;
};

TEST_F(AcceptServer, AGreetedConnectionIsHandedOverWithWhatFollowedTheGreeting) {
  TUniqueFd module = ConnectTo("127.0.0.1", port);
  ASSERT_TRUE(module);
  // Three bytes of a length that needs four: the server has to pass on an unfinished frame as it
  // came.
  WriteAll(module.Get(), Greeting("ReDizod 1.00", "\4\0\0"s));
  EXPECT_TRUE(server.WaitForConnection(nullptr));
  TDebugConnection connection = server.TakeConnection();
  EXPECT_EQ(connection.greeting, "ReDizod 1.00");
  EXPECT_EQ(connection.received, "\4\0\0"s);
  EXPECT_EQ(ntohl(connection.peer.sin_addr.s_addr), INADDR_LOOPBACK);
  ASSERT_TRUE(connection.socket);

  // The handed-over socket is the module's connection, with nothing lost or left behind.
  TReDizodSocket socket(connection.socket.Release());
  EXPECT_EQ(socket.Send("NEXT", 4), 4);
  char word[4];
  ASSERT_EQ(::recv(module.Get(), word, sizeof word, MSG_WAITALL), 4);
  EXPECT_EQ(std::string(word, 4), "NEXT");
  server.StopListening();
  server.WaitForIdle();
  EXPECT_FALSE(server.Ready());
}

TEST_F(AcceptServer, OnlyTheLoopbackAddressListens) {
  // 127.0.0.2 reaches this host too; a socket bound to all interfaces would answer there.
  EXPECT_FALSE(ConnectTo("127.0.0.2", port));
  // Shows that the refusal above is not just a server that does not listen.
  EXPECT_TRUE(ConnectTo("127.0.0.1", port));
}

TEST_F(AcceptServer, AChildStartedWhileListeningDoesNotKeepThePortFromTheNextStart) {
  TChildProcess child;
  // The child starts while the listening socket is open and outlives the next start, so a
  // descriptor it inherited would still hold the port.
  ASSERT_TRUE(child.Start({.argv = {"perl", "-e", "sleep 60"}}));
  server.StopListening();
  server.WaitForIdle();
  server.SetPort(port);
  server.ResetFlags();
  EXPECT_TRUE(server.StartListening()) << server.LastError();
  // The same port: a busy one would be replaced by another.
  EXPECT_EQ(server.ListeningPort(), port);
  child.Terminate();
}

TEST_F(AcceptServer, AProcessThatEndsWithoutConnectingEndsTheWait) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"perl", "-e", "exit 0"}}));
  // The child is passed so that its exit ends the wait; no peer connects here.
  EXPECT_FALSE(server.WaitForConnection(&child));
  EXPECT_FALSE(server.Done());
}

TEST_F(AcceptServer, APeerWithoutTheSecretReceivesNothingAndTheModuleStillConnects) {
  // Changes the first character to one it is not, so the length stays right and the secret is sure
  // to differ: a leading 3 becomes 0, a leading 0 becomes 1.
  const std::string wrong = std::string(server.Secret()).replace(0, 1, server.Secret()[0] == '0' ? "1" : "0");
  struct Impostor {
    const char* name;
    std::string bytes;
    bool closesFirst;
  };
  const Impostor impostors[] = {
      {"a wrong secret", "ReDizod 1.00 secret=" + wrong + '\0', false},
      {"no secret", "ReDizod 1.00\0"s, false},
      {"the secret short by a byte", "ReDizod 1.00 secret=" + server.Secret().substr(1) + '\0', false},
      {"the secret not last", "secret=" + server.Secret() + " ReDizod" + '\0', false},
      {"frames after a greeting without it", "ReDizod\0\4\0\0\0NEXT"s, false},
      {"a greeting without its zero within the limit", std::string(TGreetingReader::kMaxGreeting + 1, 'g'), false},
      {"the right secret, then the end before the zero", "ReDizod 1.00 secret=" + server.Secret(), true},
  };
  for (const Impostor& impostor : impostors) {
    SCOPED_TRACE(impostor.name);
    TUniqueFd peer = ConnectTo("127.0.0.1", port);
    ASSERT_TRUE(peer);
    WriteAll(peer.Get(), impostor.bytes);
    // Only the sending half is closed: the server sees the end, while the test can still read
    // whatever is sent back.
    if (impostor.closesFirst) ::shutdown(peer.Get(), SHUT_WR);
    // Closed with nothing sent to it: no set-up statement reaches a peer that is not the module.
    EXPECT_EQ(ReadUntilClosed(peer.Get()), "");
    EXPECT_FALSE(server.Done());
  }
  // The same start goes on after seven refusals and still takes the module.
  TUniqueFd module = ConnectTo("127.0.0.1", port);
  WriteAll(module.Get(), Greeting("ReDizod 1.00"));
  ASSERT_TRUE(server.WaitForConnection(nullptr));
  EXPECT_EQ(server.TakeConnection().greeting, "ReDizod 1.00");
}

TEST_F(AcceptServer, ASilentPeerHoldsUpNoModuleAndIsClosedAtItsTimeLimit) {
  // Connected before the module, so a server that read one greeting at a time would be stuck here.
  TUniqueFd silent = ConnectTo("127.0.0.1", port);
  ASSERT_TRUE(silent);
  TUniqueFd module = ConnectTo("127.0.0.1", port);
  WriteAll(module.Get(), Greeting("ReDizod 1.00"));
  ASSERT_TRUE(server.WaitForConnection(nullptr));
  EXPECT_EQ(server.TakeConnection().greeting, "ReDizod 1.00");
  EXPECT_TRUE(StillOpen(silent.Get()));
  server.StopListening();
  EXPECT_EQ(ReadUntilClosed(silent.Get()), "") << "a stop closes the connections still greeting";

  // Set before Restart, so the new start works with the 1 ms limit and the silent peer is closed
  // without a stop.
  server.SetGreetingTimeLimit(std::chrono::milliseconds(1));
  Restart();
  silent = ConnectTo("127.0.0.1", port);
  ASSERT_TRUE(silent);
  EXPECT_EQ(ReadUntilClosed(silent.Get()), "");
  EXPECT_FALSE(server.Done()) << "a peer past its limit does not end the start";
}

TEST_F(AcceptServer, ManySilentPeersCloseTheOldestAndLeaveTheModuleItsWay) {
  std::vector<TUniqueFd> silent;
  // Three over the limit, and the module makes one more. The front peer is the oldest and is given
  // up; the back one came last and keeps its place.
  for (size_t i = 0; i < TPendingGreetings::kMaxPending + 3; ++i) {
    silent.push_back(ConnectTo("127.0.0.1", port));
    ASSERT_TRUE(silent.back());
  }
  TUniqueFd module = ConnectTo("127.0.0.1", port);
  WriteAll(module.Get(), Greeting("ReDizod 1.00"));
  ASSERT_TRUE(server.WaitForConnection(nullptr));
  EXPECT_EQ(ReadUntilClosed(silent.front().Get()), "");
  EXPECT_TRUE(StillOpen(silent.back().Get()));
}

TEST_F(AcceptServer, AGreetingFromAnotherStartIsRefused) {
  const std::string earlier = server.Secret();
  Restart();
  EXPECT_NE(server.Secret(), earlier);
  TUniqueFd stale = ConnectTo("127.0.0.1", port);
  WriteAll(stale.Get(), "ReDizod 1.00 secret=" + earlier + '\0');
  EXPECT_EQ(ReadUntilClosed(stale.Get()), "");
  EXPECT_FALSE(server.Done());
}

TEST_F(AcceptServer, StopListeningEndsAJobWaitingForAConnectionOrAGreeting) {
  for (const bool connect : {false, true}) {
    SCOPED_TRACE(connect ? "a silent connection" : "no connection");
    TUniqueFd module;
    // SetUp's start serves the first pass and the start at the end of this loop the second, so the
    // port has to be current by then.
    if (connect) module = ConnectTo("127.0.0.1", port);
    server.StopListening();
    server.WaitForIdle();
    // The job is already over, so this has to return false rather than wait for a connection.
    EXPECT_FALSE(server.WaitForConnection(nullptr));
    server.ResetFlags();
    ASSERT_TRUE(server.StartListening());
    port = server.ListeningPort();
  }
}

TEST_F(AcceptServer, OnlyTheFirstConnectionOfAStartIsKept) {
  TUniqueFd first = ConnectTo("127.0.0.1", port);
  WriteAll(first.Get(), Greeting("one"));
  ASSERT_TRUE(server.WaitForConnection(nullptr));
  TUniqueFd second = ConnectTo("127.0.0.1", port);
  WriteAll(second.Get(), Greeting("two"));
  // The second is closed once greeted: its reader sees the end. The greeting's hand-over runs
  // on this (the GUI) thread, so the reading goes elsewhere.
  std::atomic<bool> ended{false};
  // Written by the thread and read only after join, so it needs no lock. The start value fails the
  // test if the read did not happen.
  std::string unexpected = "not read";
  std::thread reader([&] {
    unexpected = test::ReadToEnd(second.Get());
    ended = true;
  });
  WaitServingGuiCalls([&] { return ended.load(); });
  reader.join();
  EXPECT_EQ(unexpected, "");
  EXPECT_EQ(server.TakeConnection().greeting, "one");
}

TEST(AcceptServerPort, APortAnotherProgramHoldsIsReplacedByAFreeOne) {
  uint16_t port = 0;
  // Held to the end of the test, so the port stays busy.
  const TUniqueFd other = ListenOnAFreePort(port);
  TQnSimpleServerThread server;
  server.SetPort(port);
  server.ResetFlags();
  ASSERT_TRUE(server.StartListening()) << server.LastError();
  EXPECT_NE(server.ListeningPort(), 0);
  EXPECT_NE(server.ListeningPort(), port);
  TUniqueFd module = ConnectTo("127.0.0.1", server.ListeningPort());
  WriteAll(module.Get(), "ReDizod secret=" + server.Secret() + '\0');
  EXPECT_TRUE(server.WaitForConnection(nullptr));
}

TEST(AcceptServerPort, TwoServersOnOnePortEachTakeOnlyTheirOwnModule) {
  TQnSimpleServerThread first, second;
  first.SetPort(0);
  first.ResetFlags();
  ASSERT_TRUE(first.StartListening()) << first.LastError();
  // The first server already listens on this port, so the second has to move to another.
  second.SetPort(first.ListeningPort());
  second.ResetFlags();
  ASSERT_TRUE(second.StartListening()) << second.LastError();
  ASSERT_NE(first.Secret(), second.Secret());

  // The first's module at the second's port (a mistaken or hostile one) is refused there.
  TUniqueFd crossed = ConnectTo("127.0.0.1", second.ListeningPort());
  WriteAll(crossed.Get(), "ReDizod secret=" + first.Secret() + '\0');
  EXPECT_EQ(ReadUntilClosed(crossed.Get()), "");
  // The second server still takes its own module after the refusal, and the first is not disturbed
  // by it.
  for (TQnSimpleServerThread* server : {&first, &second}) {
    TUniqueFd module = ConnectTo("127.0.0.1", server->ListeningPort());
    WriteAll(module.Get(), "ReDizod secret=" + server->Secret() + '\0');
    EXPECT_TRUE(server->WaitForConnection(nullptr));
    EXPECT_TRUE(server->TakeConnection().socket);
  }
}

}  // namespace
}  // namespace qm
