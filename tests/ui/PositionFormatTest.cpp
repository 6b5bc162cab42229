/*
 * Checks how a position number becomes text of a fixed width: the digit count is held between 0
 * and 18, the widest text is a 1 followed by zeros, and shorter numbers are padded on the left.
 */
#include "ui/PositionFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(PositionFormat, TheWidestNumberHasAllTheDigitsUpToEighteen) {
  struct Row {
    const char* name;
    int32_t digits;
    int32_t kept;
    std::string widest;
  };
  const Row rows[] = {
      {"four", 4, 4, "1000:"},
      {"eight", 8, 8, "10000000:"},
      {"one", 1, 1, "1:"},
      {"none", 0, 0, "1:"},
      {"negative counts as none", -3, 0, "1:"},
      {"eleven no longer overflows 32 bits", 11, 11, "10000000000:"},
      {"eighteen", 18, 18, "100000000000000000:"},
      {"more than eighteen is eighteen", 25, 18, "100000000000000000:"},
      {"far more", 2147483647, 18, "100000000000000000:"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TPositionFormat format(row.digits, true);
    EXPECT_EQ(format.Digits(), row.kept);
    EXPECT_EQ(format.WidestText(), row.widest);
  }
}

// The field is a minimum and cuts nothing, so 123456 in four places stays whole. The sign uses a
// place, so -5 in three gets one space, and the colon comes on top of the width.
TEST(PositionFormat, NumbersArePaddedOnTheLeftToTheField) {
  EXPECT_EQ(TPositionFormat(8, true).Format(42), "      42:");
  EXPECT_EQ(TPositionFormat(4, false).Format(7), "   7");
  EXPECT_EQ(TPositionFormat(4, false).Format(123456), "123456");
  EXPECT_EQ(TPositionFormat(3, true).Format(-5), " -5:");
  EXPECT_EQ(TPositionFormat(0, false).Format(0), "0");
}

}  // namespace
}  // namespace qm
