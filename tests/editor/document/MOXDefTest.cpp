/*
 * Checks that positions order by line index before offset, and that the byte, character and text
 * tables of the line ends agree for every kind.
 */
#include "editor/document/MOXDef.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(LinePosition, ComparesByIndexThenOffset) {
  EXPECT_EQ(CompareLinePosition(MakeLinePosition(3, 9), MakeLinePosition(4, 0)), -1);
  EXPECT_EQ(CompareLinePosition(MakeLinePosition(4, 0), MakeLinePosition(3, 9)), 1);
  EXPECT_EQ(CompareLinePosition(MakeLinePosition(4, 2), MakeLinePosition(4, 2)), 0);
  EXPECT_EQ(CompareLinePosition(MakeLinePosition(4, 1), MakeLinePosition(4, 2)), -1);
}

TEST(LineEndKinds, TablesAgreeWithTheEndTexts) {
  for (int kind = 0; kind < kLineEndKindCount; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(kLineEndBytes[kind], 2 * kLineEndChars[kind]);
    // A kind without end characters may have a null entry, and a std::u16string must not be built
    // from a null pointer.
    const std::u16string text = kLineEndText[kind] ? kLineEndText[kind] : u"";
    EXPECT_EQ(static_cast<int32_t>(text.size()), kLineEndChars[kind]);
  }
}

}  // namespace
}  // namespace qm
