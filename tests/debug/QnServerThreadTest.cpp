#include "debug/QnSimpleServerThread.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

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

class AcceptServer : public testing::Test {
protected:
  void SetUp() override {
    server.SetPort(0);
    server.ResetFlags();
    ASSERT_TRUE(server.StartListening()) << server.LastError();
    port = server.ListeningPort();
    ASSERT_NE(port, 0);
  }

  TQnSimpleServerThread server;
  uint16_t port = 0;
};

TEST_F(AcceptServer, AGreetedConnectionIsHandedOverWithWhatFollowedTheGreeting) {
  TUniqueFd module = ConnectTo("127.0.0.1", port);
  ASSERT_TRUE(module);
  WriteAll(module.Get(), "ReDizod 1.00\0\4\0\0"s);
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
  EXPECT_TRUE(ConnectTo("127.0.0.1", port));
}

TEST_F(AcceptServer, AChildStartedWhileListeningDoesNotKeepThePortFromTheNextStart) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"perl", "-e", "sleep 60"}}));
  server.StopListening();
  server.WaitForIdle();
  server.SetPort(port);
  server.ResetFlags();
  EXPECT_TRUE(server.StartListening()) << server.LastError();
  child.Terminate();
}

TEST_F(AcceptServer, AProcessThatEndsWithoutConnectingEndsTheWait) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"perl", "-e", "exit 0"}}));
  EXPECT_FALSE(server.WaitForConnection(&child));
  EXPECT_FALSE(server.Done());
}

TEST_F(AcceptServer, AGreetingWithoutItsZeroWithinTheLimitFailsTheStart) {
  TUniqueFd module = ConnectTo("127.0.0.1", port);
  ASSERT_TRUE(module);
  WriteAll(module.Get(), std::string(TReDizodSocket::kMaxGreeting + 1, 'g'));
  EXPECT_FALSE(server.WaitForConnection(nullptr));
  EXPECT_TRUE(server.Failed());
  EXPECT_FALSE(server.TakeConnection().socket);
}

TEST_F(AcceptServer, StopListeningEndsAJobWaitingForAConnectionOrAGreeting) {
  for (const bool connect : {false, true}) {
    SCOPED_TRACE(connect ? "a silent connection" : "no connection");
    TUniqueFd module;
    if (connect) module = ConnectTo("127.0.0.1", port);
    server.StopListening();
    server.WaitForIdle();
    EXPECT_FALSE(server.WaitForConnection(nullptr));
    server.ResetFlags();
    ASSERT_TRUE(server.StartListening());
    port = server.ListeningPort();
  }
}

TEST_F(AcceptServer, OnlyTheFirstConnectionOfAStartIsKept) {
  TUniqueFd first = ConnectTo("127.0.0.1", port);
  WriteAll(first.Get(), "one\0"s);
  ASSERT_TRUE(server.WaitForConnection(nullptr));
  TUniqueFd second = ConnectTo("127.0.0.1", port);
  WriteAll(second.Get(), "two\0"s);
  // The second is closed once greeted: its reader sees the end. The greeting's hand-over runs
  // on this (the GUI) thread, so the reading goes elsewhere.
  std::atomic<bool> ended{false};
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

TEST(AcceptServerPort, ABusyPortFailsTheStartWithTheBindError) {
  uint16_t port = 0;
  const TUniqueFd other = ListenOnAFreePort(port);
  TQnSimpleServerThread server;
  server.SetPort(port);
  server.ResetFlags();
  EXPECT_FALSE(server.StartListening());
  EXPECT_EQ(server.LastError(), "Windows ソケットエラー： "s + std::strerror(EADDRINUSE) + " (98) [API 'bind']");
  EXPECT_FALSE(server.WaitForConnection(nullptr));
  EXPECT_TRUE(server.Failed());
}

}  // namespace
}  // namespace qm
