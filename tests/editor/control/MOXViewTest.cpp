/*
 * Checks what a TMOXView answers about the pane it is built on: areas, hits, points, selections
 * and the conversion between logical lines and wrapped rows. A ControlerFixture takes the options
 * and the text, and the expected values are read from the pane or counted by hand. The geometry
 * tests call UpdateLayout before they ask for rectangles or points.
 */
#include <gtest/gtest.h>

#include "editor/control/MOXView.h"
#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

TEST(MOXView, AreaRectsCopyThePanesAreasAndRefuseOtherKinds) {
  ControlerFixture fixture;
  fixture.kernel->SetShowNumber(true);
  fixture.kernel->SetShowGauge(true);
  fixture.Pane().UpdateLayout(400, 200);
  TMOXView view(fixture.Pane());
  TPaneRect rect;
  ASSERT_TRUE(view.GetAreaRect(1, rect));
  EXPECT_EQ(rect, fixture.Pane().TextRect());
  ASSERT_TRUE(view.GetAreaRect(2, rect));
  EXPECT_EQ(rect, fixture.Pane().NumberRect());
  ASSERT_TRUE(view.GetAreaRect(3, rect));
  EXPECT_EQ(rect, fixture.Pane().GaugeRect());
  const TPaneRect marker{1, 2, 3, 4};
  // The kinds just outside 1 to 3 must leave the caller's rectangle as it was.
  for (int32_t kind : {0, 4}) {
    rect = marker;
    EXPECT_FALSE(view.GetAreaRect(kind, rect));
    EXPECT_EQ(rect, marker);
  }
}

TEST(MOXView, HitTestsAndPointsAgreeWithTheLayout) {
  ControlerFixture fixture;
  fixture.kernel->SetShowGauge(true);
  fixture.Setup("abc\ndef");
  TMOXControler& pane = fixture.Pane();
  pane.UpdateLayout(400, 200);
  TMOXView view(pane);
  const TPaneRect text = pane.TextRect();
  EXPECT_EQ(view.HitTest(text.Left, text.Top), 1);
  // One pixel above the text area lies the gauge, kind 3; a point outside the pane gives 0.
  EXPECT_EQ(view.HitTest(text.Left, text.Top - 1), 3);
  EXPECT_EQ(view.HitTest(-1, 0), 0);
  TPaneRect rect;
  ASSERT_TRUE(view.PosToRect({1, 1}, {1, 3}, rect));
  TLinePosition pos;
  ASSERT_TRUE(view.TextPointToPos(rect.Left, rect.Top, pos));
  EXPECT_EQ(pos, (TLinePosition{1, 1}));
  // The rectangle ends at column 3, the end of "def", and 8 pixels are one character.
  // TextPointToPos refuses the spot behind the text, while PointToPos goes on counting and gives
  // column 4.
  EXPECT_FALSE(view.TextPointToPos(rect.Right + 8, rect.Top, pos)) << "beyond the line's text";
  EXPECT_TRUE(view.PointToPos(rect.Right + 8, rect.Top, false, pos));
  EXPECT_EQ(pos, (TLinePosition{1, 4}));
  // A range over two rows has no single rectangle.
  EXPECT_FALSE(view.PosToRect({0, 1}, {1, 1}, rect));
}

TEST(MOXView, AStreamSelectionEndsAtTheLineEndEvenWithAFreeCaret) {
  ControlerFixture fixture;
  fixture.kernel->SetFreeCursor(true);
  fixture.Setup("ab\ncd");
  TMOXView view(fixture.Pane());
  // The line has two characters, so the end at 9 is drawn back to 2.
  view.SetSelection({TSelectionMode::Stream, {}, {0, 1}, {0, 9}});
  EXPECT_EQ(fixture.Show(), "a[b]|\ncd");
  view.SetSelection({TSelectionMode::Stream, {}, {0, 5}, {0, 9}});
  EXPECT_EQ(fixture.Pane().Selection().Mode(), TSelectionMode::None) << "both ends beyond it: no range";
  view.SetSelection({TSelectionMode::None, {0, 6}, {}, {}});
  EXPECT_EQ(fixture.Pane().Caret(), (TLinePosition{0, 6})) << "the caret alone may stand there";
}

TEST(MOXView, LogicalLinesAndRowsConvertBothWays) {
  ControlerFixture fixture;
  fixture.Setup("ab\ncd\nef");
  TMOXView view(fixture.Pane());
  int32_t row = -1;
  EXPECT_TRUE(view.LineToRow(2, row));
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(view.LineToRow(3, row));
  EXPECT_FALSE(view.LineToRow(-1, row));
  TLinePosition line;
  view.RowPosToLinePos({2, 1}, line);
  EXPECT_EQ(line, (TLinePosition{2, 1}));

  // Wrapped at 4 columns: rows "abcd", "efgh", "ij", "xy".
  fixture.kernel->SetMaxLength(4);
  fixture.kernel->SetWordWrap(true);
  fixture.Setup("abcdefghij\nxy");
  EXPECT_TRUE(view.LineToRow(1, row));
  EXPECT_EQ(row, 3);
  // Row 2 starts at column 8 of the line, after two rows of four, so column 1 in it is 9.
  view.RowPosToLinePos({2, 1}, line);
  EXPECT_EQ(line, (TLinePosition{0, 9}));
  view.RowPosToLinePos({3, 1}, line);
  EXPECT_EQ(line, (TLinePosition{1, 1}));

  // Asked in any order, across wrapped and unwrapped lines; again after an edit above them.
  // Rows: "abcd" "efgh" "ij" | "xy" | "" | "abcd" "ef" | "z".
  fixture.Setup("abcdefghij\nxy\n\nabcdef\nz");
  const int32_t lineOfRow[] = {0, 0, 0, 1, 2, 3, 3, 4};
  const int32_t firstRowOfLine[] = {0, 3, 4, 5, 7};
  // The questions jump back and forth, so an answer that leans on the one before it would show.
  // The shift is the number of rows and lines added above the text.
  auto check = [&](int32_t shift) {
    for (int32_t i : {4, 0, 2, 3, 1, 4, 2}) {
      EXPECT_TRUE(view.LineToRow(i + shift, row));
      EXPECT_EQ(row, firstRowOfLine[i] + shift) << "line " << i + shift;
    }
    for (int32_t r : {7, 1, 6, 0, 2, 5, 3, 4}) {
      view.RowPosToLinePos({r + shift, 0}, line);
      EXPECT_EQ(line.Index, lineOfRow[r] + shift) << "row " << r + shift;
    }
    EXPECT_FALSE(view.LineToRow(5 + shift, row));
  };
  check(0);
  const char16_t lineEnd[] = u"\n";
  // The line end makes an empty first line of one row, so each line and row number below grows by
  // 1.
  ASSERT_TRUE(view.InsertText({0, 0}, lineEnd, 1));
  check(1);
}

}  // namespace
}  // namespace qm::test
