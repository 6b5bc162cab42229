// Tests of the readers that show what they read to a hook.
#include "editor/document/HookFastReader.h"
#include "editor/document/HookReader.h"

#include <gtest/gtest.h>

#include "tests/editor/document/ByteCallbacks.h"

namespace qm {
namespace {

using test::StringSink;
using test::StringSource;

// A hook that takes everything and answers one less, so its answer can be told apart.
int32_t AnswerOneLess(void* sink, const void* buffer, int32_t count) {
  StringSink::Write(sink, buffer, count);
  return count - 1;
}

TEST(HookReader, ShowsTheHookTheBytesReadAndReturnsTheirNumber) {
  StringSource source{"abcdefg"};
  StringSink hook;
  THookReader reader(&AnswerOneLess, &hook, &StringSource::Read, &source);
  char buffer[16];
  EXPECT_EQ(reader.Read(buffer, 4), 4);
  EXPECT_EQ(reader.Read(buffer, 16), 3);
  EXPECT_EQ(reader.Read(buffer, 16), 0);
  EXPECT_EQ(hook.data, "abcdefg");
  EXPECT_EQ(hook.given, (std::vector<int32_t>{4, 3, 0}));
}

TEST(HookFastReader, ShowsTheHookOnlyTheBytesReadAndReturnsItsAnswer) {
  StringSource source{"abcdefg"};
  StringSink hook;
  THookFastReader reader(&AnswerOneLess, &hook, &StringSource::Read, &source);
  char buffer[16];
  EXPECT_EQ(reader.Read(buffer, 4), 3);
  EXPECT_EQ(reader.Read(buffer, 16), 2);
  EXPECT_EQ(hook.data, "abcdefg");
  EXPECT_EQ(hook.given, (std::vector<int32_t>{4, 3}));
}

}  // namespace
}  // namespace qm
