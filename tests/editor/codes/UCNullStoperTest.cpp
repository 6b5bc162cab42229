// The reader that ends a UTF-16 text at its first U+0000.
#include "editor/codes/UCNullStoper.h"

#include <gtest/gtest.h>

#include "CoverterDrivers.h"
#include "tests/editor/document/ByteCallbacks.h"

namespace qm {
namespace {

TEST(UCNullStoper, StopsAtTheFirstNulAndStaysStopped) {
  test::StringSource source(test::BytesOf(std::u16string(u"A\0B", 3)));
  TUCNullStoper stoper(&test::StringSource::Read, &source);
  char16_t units[4] = {};
  ASSERT_EQ(stoper.Read(units, 8), 2);
  EXPECT_EQ(units[0], u'A');
  EXPECT_TRUE(stoper.Stopped);
  source.at = 0;
  stoper.Reset();
  EXPECT_EQ(stoper.Read(units, 8), 0);
}

TEST(UCNullStoper, PassesATextWithoutNulWhole) {
  test::StringSource source(test::BytesOf(u"\u3042\u0100"));  // no unit is 0 though bytes are
  TUCNullStoper stoper(&test::StringSource::Read, &source);
  EXPECT_EQ(test::ReadAll(stoper, 2), u"\u3042\u0100");
  EXPECT_FALSE(stoper.Stopped);
}

}  // namespace
}  // namespace qm
