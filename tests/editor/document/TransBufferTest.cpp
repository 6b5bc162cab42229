// Tests of the bounded memory window used as a callback target.
#include "editor/document/TransBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(TransBuffer, WritesWhatFitsAndThenNothing) {
  char window[8] = {};
  TTransBuffer buffer;
  // Only 6 of the 8 array bytes are handed over, so the second write has room for 2 of its 4 bytes
  // and the last two array bytes must stay zero.
  buffer.SetBuffer(window, 6);
  EXPECT_EQ(buffer.Write("abcd", 4), 4);
  EXPECT_EQ(buffer.Write("efgh", 4), 2);
  EXPECT_EQ(buffer.Write("ijkl", 4), 0);
  EXPECT_EQ(buffer.Used(), 6);
  EXPECT_EQ(std::string(window, 8), std::string("abcdef\0\0", 8));
}

TEST(TransBuffer, CallbackEntriesAdvanceThroughTheWindowAndStopAtItsEnd) {
  char window[5] = {'v', 'w', 'x', 'y', 'z'};
  TTransBuffer buffer;
  buffer.SetBuffer(window, 5);
  char out[4] = {};
  EXPECT_EQ(TTransBuffer::ReadProc(&buffer, out, 3), 3);
  EXPECT_EQ(std::string(out, 3), "vwx");
  EXPECT_EQ(TTransBuffer::ReadProc(&buffer, out, 4), 2);
  EXPECT_EQ(std::string(out, 2), "yz");
  EXPECT_EQ(TTransBuffer::ReadProc(&buffer, out, 4), 0);

  // Setting the same window again puts the used count back to 0, so the writes start at the first
  // byte. After "12" there are 3 bytes left, which is why "3456" is cut to "345".
  buffer.SetBuffer(window, 5);
  EXPECT_EQ(buffer.Used(), 0);
  EXPECT_EQ(TTransBuffer::WriteProc(&buffer, "12", 2), 2);
  EXPECT_EQ(TTransBuffer::WriteProc(&buffer, "3456", 4), 3);
  EXPECT_EQ(std::string(window, 5), "12345");
}

}  // namespace
}  // namespace qm
