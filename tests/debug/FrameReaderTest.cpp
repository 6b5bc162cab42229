/*
 * Feeds length-prefixed frames through a real socket pair to the reader thread, and to the
 * assembler alone, and compares the records that come out. In the fixture, bytes written at the
 * peer's end reach the reader on ours, and the handler keeps what is dispatched as text. How the
 * bytes are cut into receives must not change the records. Reading runs on its own thread, so a
 * test calls WaitForIdle before it looks at the handler or the socket.
 */
#include "debug/DBOutputMonitorThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DebugFrame.h"
#include "debug/FrameAssembler.h"
#include "tests/debug/RecordingHandler.h"
#include "tests/debug/SocketTestSupport.h"

namespace qm {
namespace {

using namespace std::string_literals;
using test::Frame;
using test::RecordingHandler;
using test::SocketPair;
using test::WaitUntilTaken;
using test::WriteAll;

using Records = std::vector<std::string>;

// The module's side writes; the reader under test reads the other end and records what the
// dispatcher hands on.
class FrameReader : public testing::Test {
protected:
  // Writes each piece once the reader has taken the one before it, so each arrives in its own
  // receive; then ends the connection and waits for the reader to finish.
  Records ReadPieces(const std::vector<std::string>& pieces, std::string fromGreeting = {}) {
    reader.StartReading(pair.ours, std::move(fromGreeting));
    for (const std::string& piece : pieces) {
      WriteAll(pair.peer.Get(), piece);
      WaitUntilTaken(pair.ours);
    }
    // Closing the peer's end is what lets WaitForIdle return: the reader would otherwise go on
    // waiting for more bytes.
    pair.peer.Reset();
    reader.WaitForIdle();
    return handler.TakeAll();
  }

  SocketPair pair;
  RecordingHandler handler;
  TDBOutputMonitorThread reader{handler};
};

TEST_F(FrameReader, AHeaderSplitOnePlusThreeIsReadWhole) {
  const std::string frame = Frame("L,abc");
  EXPECT_EQ(ReadPieces({frame.substr(0, 1), frame.substr(1, 3), frame.substr(4)}), Records{"L abc"});
}

TEST_F(FrameReader, AHeaderSplitTwoPlusTwoIsReadWhole) {
  const std::string frame = Frame("L,abc");
  EXPECT_EQ(ReadPieces({frame.substr(0, 2), frame.substr(2)}), Records{"L abc"});
}

TEST_F(FrameReader, TwoFramesInOneReceiveAreDispatchedInOrder) {
  EXPECT_EQ(ReadPieces({Frame("D,m,1,a.pl") + Frame("D,m,2,b.pl")}), (Records{"D 1 a.pl", "D 2 b.pl"}));
}

TEST_F(FrameReader, AFrameLargerThanEveryBufferIsDeliveredWhole) {
  // With its header and "L," the frame is 3 * kReceiveSize + 23 bytes, so three full receives
  // cannot hold it.
  const std::string file(3 * TDBOutputMonitorThread::kReceiveSize + 17, 'f');
  EXPECT_EQ(ReadPieces({Frame("L," + file)}), Records{"L " + file});
}

TEST_F(FrameReader, BytesThatCameWithTheGreetingAreReadFirst) {
  const std::string frame = Frame("L,abc");
  // The first 6 of the 9 bytes are the 4-byte length and "L,"; the socket's "abc" completes the
  // frame.
  EXPECT_EQ(ReadPieces({frame.substr(6)}, frame.substr(0, 6)), Records{"L abc"});
}

TEST_F(FrameReader, AnOversizedLengthClosesTheConnectionAndDeliversNothingAfterIt) {
  std::string header;
  // An integer frame is a length followed by the integer. Without its first 4 bytes only the
  // integer is left, which then stands as a length one over the limit.
  AppendIntegerFrame(header, static_cast<int32_t>(kMaxFrameLength + 1));
  reader.StartReading(pair.ours);
  WriteAll(pair.peer.Get(), Frame("C") + header.substr(4) + Frame("L,after"));
  reader.WaitForIdle();
  EXPECT_EQ(handler.TakeAll(), Records{"C"});
  EXPECT_FALSE(pair.ours.IsOpen());
  EXPECT_EQ(test::ReadToEnd(pair.peer.Get()), "");
}

TEST(FrameAssembler, TheLengthLimitIsInclusive) {
  const auto ignore = [](std::string_view) {};
  for (const uint32_t length : {kMaxFrameLength, kMaxFrameLength + 1}) {
    SCOPED_TRACE(length);
    std::string header;
    AppendIntegerFrame(header, static_cast<int32_t>(length));
    TFrameAssembler assembler;
    // Only the length is fed, so the refusal comes before a byte of content.
    EXPECT_EQ(assembler.Feed(std::string_view(header).substr(4), ignore), length == kMaxFrameLength);
  }
}

TEST_F(FrameReader, ClosingTheSocketEndsTheReader) {
  reader.StartReading(pair.ours);
  pair.ours.Close();
  reader.WaitForIdle();
  EXPECT_FALSE(reader.Reading());
}

TEST(FrameReaderSplits, AStreamSplitAtEveryByteOffsetGivesTheSameRecords) {
  // The stream has 18 + 4 + 17 + 5 = 44 bytes, so the cut moves from 1 to 43, through lengths and
  // contents alike. The empty frame yields no record.
  const std::string stream = Frame("D,main,12,t.pl") + Frame("") + Frame("N,0,1,\3\0\0\0a,b"s) + Frame("R");
  const Records expected{"D 12 t.pl", "N 0 1 \\x03\\x00\\x00\\x00a,b", "R"};
  for (size_t split = 1; split < stream.size(); ++split) {
    SCOPED_TRACE(split);
    SocketPair pair;
    RecordingHandler handler;
    TDBOutputMonitorThread reader(handler);
    reader.StartReading(pair.ours);
    WriteAll(pair.peer.Get(), stream.substr(0, split));
    WaitUntilTaken(pair.ours);
    WriteAll(pair.peer.Get(), stream.substr(split));
    pair.peer.Reset();
    reader.WaitForIdle();
    EXPECT_EQ(handler.TakeAll(), expected);
  }
}

}  // namespace
}  // namespace qm
