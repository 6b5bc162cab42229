/*
 * Exercises the debug connection's socket over connected pairs: counting waiting bytes, end of
 * stream, long and failed sends, closing under a pending receive, and detaching. The tests drive
 * ours directly and play the module by writing to, reading or resetting peer. Where events matter,
 * a SocketEvents is attached before the step under test, and its counters show how often OnClose
 * and OnError were raised.
 */
#include "debug/ReDizodSocket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "tests/debug/SocketTestSupport.h"

namespace qm {
namespace {

using namespace std::string_literals;
using test::SocketPair;
using test::WriteAll;

class SocketEvents {
public:
  void Closed(TObject*) { ++closes; }
  void Failed(TObject*) { ++errors; }
  void Attach(TReDizodSocket& socket) {
    socket.OnClose = TMethod<void(TObject*)>::Of<&SocketEvents::Closed>(this);
    socket.OnError = TMethod<void(TObject*)>::Of<&SocketEvents::Failed>(this);
  }
  std::atomic<int> closes{0};
  std::atomic<int> errors{0};
};

TEST(ReDizodSocket, ReceiveWithLengthMinusOneCountsWaitingBytesWithoutTakingThem) {
  SocketPair pair;
  WriteAll(pair.peer.Get(), "hello");
  EXPECT_EQ(pair.ours.Receive(nullptr, -1), 5);
  char buffer[16];
  EXPECT_EQ(pair.ours.Receive(buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  // Zero shows that the buffered receive above took all five bytes, which the counting call had
  // left in place.
  EXPECT_EQ(pair.ours.Receive(nullptr, -1), 0);
}

TEST(ReDizodSocket, ReceiveReturnsZeroWhenThePeerClosesAndKeepsTheSocket) {
  SocketPair pair;
  SocketEvents events;
  events.Attach(pair.ours);
  pair.peer.Reset();
  char buffer[4];
  // Resetting peer closes its descriptor, so this receive meets the end of the stream. That is
  // neither an error nor a close of our side: the caller still has to call Close.
  EXPECT_EQ(pair.ours.Receive(buffer, sizeof buffer), 0);
  EXPECT_TRUE(pair.ours.IsOpen());
  EXPECT_EQ(events.closes, 0);
}

TEST(ReDizodSocket, SendDeliversEveryByteOfALargeBuffer) {
  SocketPair pair;
  std::string sent(8 << 20, '\0');
  // The bytes repeat only every 256 positions, since 7 is odd, so a short shift or swap inside the
  // stream shows up in the comparison.
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7);
  std::string received;
  // The reader must run during the send: 8 MiB would fill the socket buffers and block Send if
  // nobody drained them.
  std::thread reader([&] { received = test::ReadToEnd(pair.peer.Get()); });
  EXPECT_EQ(pair.ours.Send(sent.data(), static_cast<int>(sent.size())), static_cast<int>(sent.size()));
  // ReadToEnd returns at the end of the stream, so joining the reader before this Close would wait
  // for ever.
  pair.ours.Close();
  reader.join();
  EXPECT_TRUE(received == sent);
}

TEST(ReDizodSocket, SendToAGonePeerReportsTheErrorAndClosesWithoutSigpipe) {
  SocketPair pair;
  SocketEvents events;
  events.Attach(pair.ours);
  pair.peer.Reset();
  // Without MSG_NOSIGNAL this would end the test process.
  EXPECT_EQ(pair.ours.Send("NEXT", 4), -1);
  EXPECT_EQ(pair.ours.LastError(), "Windows ソケットエラー： "s + std::strerror(EPIPE) + " (32) [API 'send']");
  EXPECT_EQ(events.errors, 1);
  EXPECT_EQ(events.closes, 1);
  EXPECT_FALSE(pair.ours.IsOpen());
  EXPECT_EQ(pair.ours.Send("NEXT", 4), 0);
}

TEST(ReDizodSocket, CloseWakesAReceiveBlockedInAnotherThreadAndRaisesOnCloseOnce) {
  SocketPair pair;
  SocketEvents events;
  events.Attach(pair.ours);
  // -2 is neither a byte count nor the -1 of a failed call, so it marks a receive that has not
  // returned.
  std::atomic<int> received{-2};
  std::thread reader([&] {
    char buffer[4];
    received = pair.ours.Receive(buffer, sizeof buffer);
  });
  // Whether the reader is already blocked or not yet started, Close must end its receive.
  pair.ours.Close();
  reader.join();
  EXPECT_EQ(received, 0);
  // The second Close finds the socket closed already and must not raise OnClose again.
  pair.ours.Close();
  EXPECT_EQ(events.closes, 1);
  EXPECT_EQ(events.errors, 0);
  EXPECT_EQ(test::ReadToEnd(pair.peer.Get()), "");
}

TEST(ReDizodSocket, DetachGivesTheHandleUpWithoutClosingIt) {
  SocketPair pair;
  SocketEvents events;
  events.Attach(pair.ours);
  // The descriptor changes owner here: ours ends up closed without an event, and the byte received
  // through adopted proves that the connection survived.
  TReDizodSocket adopted(pair.ours.Detach());
  EXPECT_FALSE(pair.ours.IsOpen());
  EXPECT_EQ(events.closes, 0);
  WriteAll(pair.peer.Get(), "x");
  char byte;
  EXPECT_EQ(adopted.Receive(&byte, 1), 1);
}

}  // namespace
}  // namespace qm
