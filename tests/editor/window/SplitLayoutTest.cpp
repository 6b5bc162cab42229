// The split window's geometry for each layout case.
#include "editor/window/SplitLayout.h"

#include "RectPrinting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// A 200 x 150 window with a sunken border (b = 2), 16-pixel bars and 7-pixel separators:
// usable area (2, 2, 196, 146).
TSplitOptions Window(bool lrHandle, bool tbHandle, int horz, int vert) {
  // The last two arguments are the width of the left column and the height of the top row, both
  // measured inside the border, and 0 means not split. A width of 60 puts the separator at x = 2 +
  // 60 = 62.
  TSplitOptions o;
  o.client = QSize(200, 150);
  o.showHorzSeparater = lrHandle;
  o.showVertSeparater = tbHandle;
  o.horzSeparation = horz;
  o.vertSeparation = vert;
  return o;
}

// One expected layout. Slots 0 and 1 are the upper left and right cells, 2 and 3 the lower ones,
// and slot 3 is shown in every row of the table. The rectangles a and b are the left/right
// separator or handle of the upper and lower rows, c and d the top/bottom one of the left and
// right columns. Where one separator or handle serves both, the two are equal.
struct TCaseRow {
  std::string name;
  TSplitOptions options;
  int layoutCase;
  std::vector<int> shown;
  QRect slot3Cell;
  QRect a, b, c, d;
};

TEST(SplitLayout, EachCaseHasItsCellsAndSeparators) {
  // The first row passes sizes 50 and 40 with both separators off, which must give no split. A
  // split at 60 leaves the right cell starting at 62 + 7 = 69 with a width of 196 - 60 - 7 = 129.
  // A split at 50 leaves the lower cell starting at 52 + 7 = 59 with a height of 146 - 50 - 7 =
  // 89.
  const std::vector<TCaseRow> rows = {
      {"no handle", Window(false, false, 50, 40), 0, {3}, QRect(2, 2, 196, 146), {}, {}, {}, {}},
      {"left/right handle only", Window(true, false, 0, 40), 1, {3}, QRect(2, 2, 196, 146),
       QRect(2, 132, 7, 16), QRect(2, 132, 7, 16), {}, {}},
      {"top/bottom handle only", Window(false, true, 50, 0), 2, {3}, QRect(2, 2, 196, 146), {}, {},
       QRect(182, 2, 16, 7), QRect(182, 2, 16, 7)},
      {"both handles", Window(true, true, 0, 0), 3, {3}, QRect(2, 2, 196, 146), QRect(2, 132, 7, 16),
       QRect(2, 132, 7, 16), QRect(182, 2, 16, 7), QRect(182, 2, 16, 7)},
      {"left/right split", Window(true, false, 60, 0), 4, {2, 3}, QRect(69, 2, 129, 146), QRect(62, 2, 7, 146),
       QRect(62, 2, 7, 146), {}, {}},
      {"left/right split with top/bottom handle", Window(true, true, 60, 0), 5, {2, 3}, QRect(69, 2, 129, 146),
       QRect(62, 2, 7, 146), QRect(62, 2, 7, 146), QRect(46, 2, 16, 7), QRect(182, 2, 16, 7)},
      {"top/bottom split", Window(false, true, 0, 50), 6, {1, 3}, QRect(2, 59, 196, 89), {}, {},
       QRect(2, 52, 196, 7), QRect(2, 52, 196, 7)},
      {"top/bottom split with left/right handle", Window(true, true, 0, 50), 7, {1, 3}, QRect(2, 59, 196, 89),
       QRect(2, 36, 7, 16), QRect(2, 132, 7, 16), QRect(2, 52, 196, 7), QRect(2, 52, 196, 7)},
      {"split both ways", Window(true, true, 60, 50), 8, {0, 1, 2, 3}, QRect(69, 59, 129, 89), QRect(62, 2, 7, 146),
       QRect(62, 2, 7, 146), QRect(2, 52, 196, 7), QRect(2, 52, 196, 7)},
  };
  for (const TCaseRow& row : rows) {
    SCOPED_TRACE(row.name);
    const TSplitLayout layout = LayOutSplit(row.options);
    EXPECT_EQ(layout.layoutCase, row.layoutCase);
    // Collecting the shown slots into a list makes a failure print which cells appeared.
    std::vector<int> shown;
    for (int slot = 0; slot < 4; ++slot)
      if (layout.cells[slot].shown) shown.push_back(slot);
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(layout.cells[3].cell, row.slot3Cell);
    // A separator that does not exist must equal a default QRect, so being empty at some other
    // position is not enough.
    EXPECT_EQ(layout.a, row.a);
    EXPECT_EQ(layout.b, row.b);
    EXPECT_EQ(layout.c, row.c);
    EXPECT_EQ(layout.d, row.d);
  }
}

TEST(SplitLayout, FourCellsTileTheAreaAroundTheCrossingSeparators) {
  // The cells and separators use up the area exactly: 60 + 7 + 129 = 196 across and 50 + 7 + 89 =
  // 146 down.
  const TSplitLayout layout = LayOutSplit(Window(true, true, 60, 50));
  EXPECT_EQ(layout.cells[0].cell, QRect(2, 2, 60, 50));
  EXPECT_EQ(layout.cells[1].cell, QRect(69, 2, 129, 50));
  EXPECT_EQ(layout.cells[2].cell, QRect(2, 59, 60, 89));
  EXPECT_EQ(layout.cells[3].cell, QRect(69, 59, 129, 89));
}

TEST(SplitLayout, BarsTakeTheBottomAndRightStripsLeavingHandleRoomAndCorner) {
  // The 16-pixel bars leave a pane of 196 - 16 = 180 by 146 - 16 = 130. Each bar then gives 7
  // pixels to the handle at its start, which leaves 173 and 123.
  const TSplitLayout layout = LayOutSplit(Window(true, true, 0, 0));
  const TSplitCell& cell = layout.cells[3];
  EXPECT_EQ(cell.horzBar, QRect(9, 132, 173, 16));  // starts after handle A, stops at the corner
  EXPECT_EQ(cell.vertBar, QRect(182, 9, 16, 123));  // starts below handle C
  EXPECT_EQ(cell.corner, QRect(182, 132, 16, 16));
  EXPECT_EQ(cell.pane, QRect(2, 2, 180, 130));
}

TEST(SplitLayout, SkipButtonsAreAsLongAsTheBarIsThickOrAQuarterOfAShortBar) {
  // Without handles the horizontal strip is 180 long, and two 16-pixel buttons leave 148 for the
  // bar.
  TSplitOptions o = Window(false, false, 0, 0);
  o.showHorzSkipButton = true;
  o.showVertSkipButton = true;
  TSplitCell cell = LayOutSplit(o).cells[3];
  EXPECT_EQ(cell.leftButton, QRect(2, 132, 16, 16));
  EXPECT_EQ(cell.rightButton, QRect(166, 132, 16, 16));
  EXPECT_EQ(cell.horzBar, QRect(18, 132, 148, 16));
  EXPECT_EQ(cell.upButton, QRect(182, 2, 16, 16));
  EXPECT_EQ(cell.downButton, QRect(182, 116, 16, 16));

  // A quarter of 40 is 10, so the two buttons shrink to 10 each and the bar keeps 20.
  o.client = QSize(60, 150);  // horizontal bar 40 long, under four thicknesses
  cell = LayOutSplit(o).cells[3];
  EXPECT_EQ(cell.leftButton, QRect(2, 132, 10, 16));
  EXPECT_EQ(cell.rightButton, QRect(32, 132, 10, 16));
  EXPECT_EQ(cell.horzBar, QRect(12, 132, 20, 16));
}

TEST(SplitLayout, SeparatorWithoutItsScrollBarGivesNoSplitAndNoHandle) {
  // The left/right handle sits in the strip of the horizontal bar, so without that bar the
  // requested width of 60 is ignored as well.
  TSplitOptions o = Window(true, false, 60, 0);
  o.showHorzScrollBar = false;
  const TSplitLayout layout = LayOutSplit(o);
  EXPECT_EQ(layout.layoutCase, 0);
  EXPECT_FALSE(layout.cells[2].shown);
  EXPECT_TRUE(layout.a.isEmpty());
}

TEST(SplitLayout, TooLowForTwoLinesShowsOnlyTheUpperPaneWithTheSeparatorAtTheBottom) {
  TSplitOptions o = Window(false, true, 0, 50);
  o.client = QSize(200, 80);  // bottom cell 80 - 4 - 50 - 7 = 19 high: a 3-pixel pane
  // The 3-pixel pane is below this minimum, so the lower cell shrinks to nothing and the upper one
  // takes 76 - 7 = 69. The separator stays at the bottom edge, at 2 + 69 = 71, and the layout
  // still counts as split.
  o.minPaneHeight = 14;
  const TSplitLayout layout = LayOutSplit(o);
  EXPECT_EQ(layout.layoutCase, 6);
  EXPECT_EQ(layout.cells[1].cell, QRect(2, 2, 196, 69));
  EXPECT_EQ(layout.cells[3].cell, QRect(2, 78, 196, 0));
  EXPECT_EQ(layout.c, QRect(2, 71, 196, 7));
}

TEST(SplitLayout, TopRowTooLowForALineGivesNoTopBottomSplit) {
  // A top row that is too low drops the split altogether and leaves the handle, unlike a bottom
  // row that is too low, which keeps its layout case.
  TSplitOptions o = Window(false, true, 0, 20);  // 20 - 16 = a 4-pixel pane
  o.minPaneHeight = 14;
  EXPECT_EQ(LayOutSplit(o).layoutCase, 2);
}

TEST(SplitLayout, FourWaySplitCollapsesTheColumnOrRowThatCannotHoldAPane) {
  // The right column would be 196 - 190 - 7 = -1 wide and the bottom row 146 - 140 - 7 = -1 high.
  // Both become 0, the upper left cell gets 189 by 139, and the separators move back to 191 and
  // 141 to stay inside the border.
  TSplitOptions o = Window(true, true, 190, 140);  // right column and bottom row negative
  const TSplitLayout layout = LayOutSplit(o);
  EXPECT_EQ(layout.layoutCase, 8);
  EXPECT_EQ(layout.cells[0].cell, QRect(2, 2, 189, 139));
  EXPECT_EQ(layout.cells[3].cell, QRect(198, 148, 0, 0));
  EXPECT_EQ(layout.a, QRect(191, 2, 7, 146));
  EXPECT_EQ(layout.c, QRect(2, 141, 196, 7));
}

TEST(SplitLayout, BorderDependsOnStyleAndFlatness) {
  struct TRow {
    const char* name;
    bool ctl3D, single, flat;
    int border;
  };
  // The flags are given by position: 3-D, single border, flat.
  for (const TRow& row : {TRow{"sunken", true, true, false, 2}, TRow{"flat", true, true, true, 1},
                          TRow{"no 3-D", false, true, false, 0}, TRow{"no border", true, false, false, 0}}) {
    SCOPED_TRACE(row.name);
    TSplitOptions o = Window(false, false, 0, 0);
    o.ctl3D = row.ctl3D;
    o.singleBorder = row.single;
    o.flat = row.flat;
    const TSplitLayout layout = LayOutSplit(o);
    EXPECT_EQ(layout.border, row.border);
    // A single border without the 3-D look counts as border 0, yet the pane still starts one pixel
    // in.
    const int inset = !row.ctl3D && row.single ? 1 : 0;
    EXPECT_EQ(layout.cells[3].pane.topLeft(), QPoint(row.border + inset, row.border + inset));
  }
}

TEST(SplitLayout, DraggedSeparatorIsCentredOnTheMouseAndStaysInside) {
  // Half the separator, 7 / 2 = 3, is taken from the mouse position: 100 gives 97. The result is
  // held between the border and 200 - 2 - 7 = 191, and with no border 1 - 3 = -2 becomes 0.
  EXPECT_EQ(SeparatorDragPosition(100, 200, 7, 2), 97);
  EXPECT_EQ(SeparatorDragPosition(-40, 200, 7, 2), 2);
  EXPECT_EQ(SeparatorDragPosition(500, 200, 7, 2), 191);
  EXPECT_EQ(SeparatorDragPosition(1, 200, 7, 0), 0);
}

}  // namespace
}  // namespace qm
