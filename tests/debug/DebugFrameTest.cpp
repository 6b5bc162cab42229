/*
 * Checks the byte layout of the debugger's frames, a four-byte little-endian length followed by
 * the payload, for single texts and integers, whole commands and the header on its own.
 */
#include "debug/DebugFrame.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/debug/RecordingHandler.h"

namespace qm {
namespace {

using test::Printable;

// An empty text is still a frame, with length 0. An integer's payload takes four bytes, and -2 is
// sent as FE FF FF FF.
TEST(DebugFrame, TextsAndIntegersAreFramedLittleEndian) {
  std::string bytes;
  AppendTextFrame(bytes, "NEXT");
  AppendTextFrame(bytes, "");
  AppendIntegerFrame(bytes, 1);
  AppendIntegerFrame(bytes, -2);
  EXPECT_EQ(Printable(bytes),
            "\\x04\\x00\\x00\\x00NEXT"
            "\\x00\\x00\\x00\\x00"
            "\\x04\\x00\\x00\\x00\\x01\\x00\\x00\\x00"
            "\\x04\\x00\\x00\\x00\\xfe\\xff\\xff\\xff");
}

TEST(DebugFrame, ACommandCarriesItsArgumentFramesInOrder) {
  const TDebugCommand command = TDebugCommand(kCommandUpdateWatch).Integer(2).Integer(1).Integer(0).Text("$x");
  std::string expected;
  AppendTextFrame(expected, "UPDW");
  AppendIntegerFrame(expected, 2);
  AppendIntegerFrame(expected, 1);
  AppendIntegerFrame(expected, 0);
  AppendTextFrame(expected, "$x");
  EXPECT_EQ(Printable(command.Bytes()), Printable(expected));
}

TEST(DebugFrame, TheLengthIsReadLittleEndian) {
  // The top byte has its high bit set, so the length must be unsigned to stay positive.
  const unsigned char header[kFrameHeaderSize] = {0x01, 0x02, 0x03, 0x84};
  EXPECT_EQ(FrameLengthOf(header), 0x84030201u);
}

}  // namespace
}  // namespace qm
