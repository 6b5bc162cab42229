// Offsets in the whole fed text turned into rows and columns.
#include "perl/explorer/OffsetManager.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Feeds TOffsetManager the sizes of rows and checks the row and column it finds for an offset. A
// row is opened with NewSegment and given its length, line end included, with AddSize, so the next
// row starts at the sum of the sizes before it. Locate wraps the lookup and turns a refused offset
// into the default Place of -1:-1, which lets tables list refused offsets beside found ones.
struct Place {
  int32_t row = -1, column = -1;
  friend bool operator==(const Place&, const Place&) = default;
};

std::ostream& operator<<(std::ostream& out, const Place& place) { return out << place.row << ":" << place.column; }

Place Locate(TOffsetManager& offsets, int32_t offset) {
  Place place;
  // A fresh Place is returned, so it does not matter what a refused lookup left in row and column.
  if (!offsets.Locate(offset, place.row, place.column)) return Place{};
  return place;
}

// Rows "ab\n", "\n", "cde" (no line end).
void FillThreeRows(TOffsetManager& offsets) {
  // The rows start at offsets 0, 3 and 4 and the total is 7. Offset 7 is thus still a place, the
  // end of the text at 2:3, while 8 is outside.
  for (int32_t size : {3, 1, 3}) {
    offsets.NewSegment();
    offsets.AddSize(size);
  }
}

TEST(OffsetManager, LocatesEveryOffsetOfItsRows) {
  TOffsetManager offsets;
  FillThreeRows(offsets);
  const struct {
    int32_t offset;
    Place place;
  } rows[] = {{0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}}, {4, {2, 0}}, {6, {2, 2}}, {7, {2, 3}}, {-1, {}}, {8, {}}};
  for (const auto& row : rows) EXPECT_EQ(Locate(offsets, row.offset), row.place) << "offset " << row.offset;
  EXPECT_EQ(Locate(offsets, 1), (Place{0, 1})) << "the cursor moves back as well";
}

TEST(OffsetManager, AnEmptyTextHasItsStart) {
  TOffsetManager offsets;
  EXPECT_EQ(Locate(offsets, 0), (Place{0, 0}));
  EXPECT_EQ(Locate(offsets, 1), Place{});
  offsets.NewSegment();
  EXPECT_EQ(Locate(offsets, 0), (Place{0, 0}));
}

TEST(OffsetManager, SpansBlocksAndFindsEveryLine) {
  TOffsetManager offsets;
  for (int32_t row = 0; row < 2000; ++row) {
    offsets.NewSegment();
    offsets.AddSize(row % 7 + 1);
  }
  EXPECT_EQ(offsets.BlockCount(), 2);
  int32_t start = 0;
  for (int32_t row = 0; row < 2000; ++row) {
    // A row has row % 7 + 1 units, so this asks for the last unit of each. A wrong start of the
    // next row would show here first.
    ASSERT_EQ(Locate(offsets, start + row % 7), (Place{row, row % 7})) << "row " << row;
    start += row % 7 + 1;
  }
  // The first rows have 1, 2 and 3 units, so row 2 starts at 3 and offset 5 is its column 2.
  EXPECT_EQ(Locate(offsets, 5), (Place{2, 2})) << "back across the blocks";
  offsets.Clear();
  EXPECT_EQ(offsets.BlockCount(), 1);
  EXPECT_EQ(offsets.Total(), 0);
  EXPECT_EQ(Locate(offsets, 0), (Place{0, 0}));
}

TEST(OffsetManager, RefusesANegativeSize) {
  TOffsetManager offsets;
  offsets.NewSegment();
  try {
    offsets.AddSize(-3);
    FAIL() << "no error";
  } catch (const EOffsetManagerError& error) {
    EXPECT_STREQ(error.what(), "Invalid Size. Size=-3");
  }
  EXPECT_EQ(offsets.Total(), 0);
  // The total may reach INT32_MAX exactly. One unit more would overflow it, so that is refused and
  // the total stays as it was.
  offsets.AddSize(INT32_MAX);
  EXPECT_THROW(offsets.AddSize(1), EOffsetManagerError);
  EXPECT_EQ(offsets.Total(), INT32_MAX);
}

}  // namespace
}  // namespace qm
