/*
 * Drives the analyzer through scrolls, invalidations and changes of the row count, and reads back
 * its map. There each slot names the old slot whose picture it can reuse, or holds -1 when it must
 * be painted again. The tests start from FreshAnalyzer, so their expected maps are changes to the
 * plain order 0, 1, 2 and so on. Most compare through Slots, which leaves out the extra entry the
 * map has after its last row.
 */
#include "editor/control/UpdateDrawAnalyzer.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using Map = std::vector<int32_t>;

// Five tracked slots: four whole rows and a partly visible fifth.
TUpdateDrawAnalyzer FreshAnalyzer(int32_t fullRows = 4, int32_t rowCount = 5) {
  TUpdateDrawAnalyzer analyzer;
  // The row count goes first: changing it sets the slots to -1, and Reset then puts each back in
  // place.
  analyzer.SetRowCount(fullRows, rowCount);
  analyzer.Reset(10, 2, 100);
  return analyzer;
}

Map Slots(const TUpdateDrawAnalyzer& analyzer) {
  return Map(analyzer.Map().begin(), analyzer.Map().begin() + analyzer.RowCount());
}

TEST(UpdateDrawAnalyzer, ResetLeavesEveryRowInPlaceAndNothingToRepaint) {
  TUpdateDrawAnalyzer analyzer = FreshAnalyzer();
  // Changes are made first so that Reset has something to remove.
  analyzer.InvalidateRows(1, 2);
  analyzer.ScrollColumns(3);
  analyzer.Reset(7, 0, 9);
  EXPECT_EQ(analyzer.Map(), (Map{0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(analyzer.HasChanges());
  EXPECT_EQ(analyzer.HorzShift(), 0);
  EXPECT_EQ(analyzer.TopRow(), 7);
  EXPECT_EQ(analyzer.LineCount(), 9);
}

struct RowScrollCase {
  const char* name;
  int32_t fullRows;
  int32_t rows;
  Map expected;
};

class UpdateDrawAnalyzerRowScroll : public ::testing::TestWithParam<RowScrollCase> {};

// A positive count moves the picture up, so slot i takes old slot i + rows. Up one with four whole
// rows, slot 3 would need old slot 4, which was only partly visible, and gets -1; with five whole
// rows it gets 4. Down two, slot 4 takes old slot 2.
TEST_P(UpdateDrawAnalyzerRowScroll, MapsEachSlotToTheOldSlotThatSuppliesIt) {
  const RowScrollCase& c = GetParam();
  TUpdateDrawAnalyzer analyzer = FreshAnalyzer(c.fullRows, 5);
  analyzer.ScrollRows(c.rows);
  EXPECT_EQ(Slots(analyzer), c.expected);
  EXPECT_TRUE(analyzer.HasChanges());
  EXPECT_EQ(analyzer.VertShift(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateDrawAnalyzerRowScroll,
    ::testing::Values(RowScrollCase{"UpOne_PartialRowRepainted", 4, 1, {1, 2, 3, -1, -1}},
                      RowScrollCase{"UpOne_NoPartialRow", 5, 1, {1, 2, 3, 4, -1}},
                      RowScrollCase{"UpTwo", 4, 2, {2, 3, -1, -1, -1}},
                      RowScrollCase{"DownTwo", 4, -2, {-1, -1, 0, 1, 2}},
                      RowScrollCase{"UpRowCountLessOne_KeepsOne", 5, 4, {4, -1, -1, -1, -1}},
                      RowScrollCase{"DownRowCountLessOne_KeepsOne", 5, -4, {-1, -1, -1, -1, 0}},
                      RowScrollCase{"UpRowCount_AllInvalid", 4, 5, {-1, -1, -1, -1, -1}},
                      RowScrollCase{"DownFarBeyond_AllInvalid", 4, -1000000, {-1, -1, -1, -1, -1}}),
    [](const ::testing::TestParamInfo<RowScrollCase>& info) { return info.param.name; });

TEST(UpdateDrawAnalyzer, ScrollsAddUpAndCarryInvalidRowsAlong) {
  TUpdateDrawAnalyzer analyzer = FreshAnalyzer(5, 5);
  // The map becomes 0, 1, 2, -1, 4, then -1, 0, 1, 2, -1 after one row down. The second scroll
  // pushes the invalid row out at the bottom. Scrolling up again leaves -1 in the last slot, as a
  // row that has left the picture can't come back.
  analyzer.InvalidateRows(3, 1);
  analyzer.ScrollRows(-1);
  analyzer.ScrollRows(-1);
  EXPECT_EQ(Slots(analyzer), (Map{-1, -1, 0, 1, 2}));
  analyzer.ScrollRows(1);
  EXPECT_EQ(Slots(analyzer), (Map{-1, 0, 1, 2, -1}));
  EXPECT_EQ(analyzer.VertShift(), -1);
}

TEST(UpdateDrawAnalyzer, NothingCountsAsAChangeWhenNothingMoves) {
  TUpdateDrawAnalyzer analyzer = FreshAnalyzer();
  analyzer.ScrollRows(0);
  analyzer.ScrollColumns(0);
  analyzer.InvalidateRows(2, 0);
  analyzer.InvalidateRows(2, -3);
  EXPECT_FALSE(analyzer.HasChanges());
  EXPECT_FALSE(analyzer.AnyInvalid());
}

TEST(UpdateDrawAnalyzer, InvalidationIsClippedToTheTrackedSlots) {
  TUpdateDrawAnalyzer analyzer = FreshAnalyzer();
  // Rows -3 to 0 are asked for, of which slot 0 alone is tracked.
  analyzer.InvalidateRows(-3, 4);
  analyzer.InvalidateRows(4, 1000000);
  // Start plus count exceeds the int32_t range here, and still no slot may change.
  analyzer.InvalidateRows(2147483000, 2147483000);
  EXPECT_EQ(Slots(analyzer), (Map{-1, 1, 2, 3, -1}));
  EXPECT_TRUE(analyzer.RowInvalid(0));
  EXPECT_FALSE(analyzer.RowInvalid(5));
  EXPECT_FALSE(analyzer.RowInvalid(-1));
}

TEST(UpdateDrawAnalyzer, ColumnShiftsSaturateInsteadOfOverflowing) {
  TUpdateDrawAnalyzer analyzer = FreshAnalyzer();
  analyzer.ScrollColumns(2147483647);
  analyzer.ScrollColumns(5);
  EXPECT_EQ(analyzer.HorzShift(), 2147483647);
  EXPECT_FALSE(analyzer.AnyInvalid());
}

TEST(UpdateDrawAnalyzer, ANewRowCountLeavesNoSlotPointingAtTheOldPicture) {
  TUpdateDrawAnalyzer analyzer = FreshAnalyzer();
  analyzer.SetRowCount(7, 8);
  EXPECT_EQ(analyzer.Map().size(), 9u);
  EXPECT_TRUE(analyzer.HasChanges());
  // All eight slots are invalid, even those that existed before; negative counts below are taken
  // as 0.
  EXPECT_EQ(Slots(analyzer), Map(8, -1));
  analyzer.SetRowCount(-1, -5);
  EXPECT_EQ(analyzer.RowCount(), 0);
  analyzer.ScrollRows(3);
  EXPECT_FALSE(analyzer.AnyInvalid());
}

}  // namespace
}  // namespace qm
