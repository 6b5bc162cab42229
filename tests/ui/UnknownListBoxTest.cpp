// The virtual list: its top row, scroll bar, keys, hit testing, auto-scrolling under the
// manual clock, and painting row by row.
#include "ui/UnknownListBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"
#include "tests/ui/MouseEvents.h"

namespace qm {
namespace {

using test::SendMouse;

constexpr int kRowHeight = 10;
constexpr int kWholeRows = 10;

// Rows painted in a colour of their own; counts of the hooks the list calls.
class UnknownListBoxRows : public TUnknownListBox {
public:
  // The height comes to 104: ten rows of 10 pixels plus 2 of border above and below. With no row
  // cut in half, the whole and the touched row counts agree.
  UnknownListBoxRows() {
    SetItemHeight(kRowHeight);
    // A 2-pixel border around a client area exactly ten rows high.
    resize(120, kRowHeight * kWholeRows + 4);
  }
  // The colours of 80 successive rows all differ and none is 0. The factor stays at 80 or below,
  // so the largest byte is 3 * 80 = 240 and no byte carries into its neighbour.
  static TColor RowColor(int32_t index) { return static_cast<TColor>(0x010203 * (index % 80 + 1)); }

  // Returning false stands for an editor that refuses its text, and the list then has to keep its
  // current row. Calls are counted whatever the answer.
  bool CommitEdit() override {
    ++commits;
    return allowCommit;
  }
  int commits = 0;
  int itemChanges = 0;
  int topChanges = 0;
  bool allowCommit = true;

protected:
  void ItemChanged() override { ++itemChanges; }
  void TopChanged() override { ++topChanges; }
  void DrawItem(TCanvas& canvas, int32_t index, const QRect& rect, TOwnerDrawState) override {
    canvas.FillRect(rect, RowColor(index));
  }
};

TEST(UnknownListBoxTop, IsClampedToTheLastFullPage) {
  struct Row {
    const char* name;
    int32_t count;
    int32_t requested;
    int32_t expected;
  };
  // The highest top is the count less the rows on a page: 50 - 10 = 40, so a request for 45 gives
  // 40. With 5 or 10 rows that limit is 0 or less and the top stays at 0.
  const Row rows[] = {
      {"all rows fit: always 0", 5, 3, 0},
      {"exactly one page: 0", kWholeRows, 1, 0},
      {"negative: 0", 50, -4, 0},
      {"inside", 50, 20, 20},
      {"the last full page", 50, 40, 40},
      {"past the last full page", 50, 45, 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UnknownListBoxRows list;
    // The count goes first, because the requested top is clamped against the count in force at the
    // time.
    list.SetItemCount(row.count);
    list.SetTopIndex(row.requested);
    EXPECT_EQ(list.TopIndex(), row.expected);
  }
}

TEST(UnknownListBoxScrollBar, ShowsOnlyWhileRowsDoNotFitAndFollowsTheTop) {
  UnknownListBoxRows list;
  list.SetItemCount(kWholeRows);
  // These two counts are what the numbers below rest on; if the border or row height differed, the
  // test stops here instead of failing on each sum.
  ASSERT_EQ(list.WholeVisibleRows(), kWholeRows);
  ASSERT_EQ(list.TouchedRows(), kWholeRows);
  EXPECT_FALSE(list.ScrollBarShown());
  const int fullWidth = list.ClientRect().width();

  list.SetItemCount(50);
  ASSERT_TRUE(list.ScrollBarShown());
  // The bar takes its width from the client area, which shrinks while the bar shows and has its
  // full width back at the end.
  EXPECT_LT(list.ClientRect().width(), fullWidth);
  EXPECT_EQ(list.VertScrollBar()->Min(), 0);
  // The range runs to the last row's index, not to the last top. With a page of 10 the thumb still
  // stops at 49 - 10 + 1 = 40, the same limit as the top's.
  EXPECT_EQ(list.VertScrollBar()->Max(), 49);
  EXPECT_EQ(list.VertScrollBar()->Page(), kWholeRows);
  list.SetTopIndex(40);
  EXPECT_EQ(list.VertScrollBar()->Position(), 40);

  // Fewer rows pull the top back to the last full page.
  const int topChanges = list.topChanges;
  // The top was 40 and the last full page of 45 rows begins at 35. The list moves itself and its
  // bar there, and reports this through TopChanged once.
  list.SetItemCount(45);
  EXPECT_EQ(list.TopIndex(), 35);
  EXPECT_EQ(list.VertScrollBar()->Position(), 35);
  EXPECT_EQ(list.topChanges, topChanges + 1);

  list.SetItemCount(kWholeRows);
  EXPECT_FALSE(list.ScrollBarShown());
  EXPECT_EQ(list.TopIndex(), 0);
  EXPECT_EQ(list.ClientRect().width(), fullWidth);
}

TEST(UnknownListBoxScrollBar, ScrollCodesMoveTheTop) {
  struct Row {
    const char* name;
    int code;
    int32_t track;
    int32_t expected;
  };
  // Each case starts at top 20 of 100 rows, so a line moves it by 1, a page by 10, and 90 is the
  // last top. The track value counts for the two thumb codes alone, and a thumb position of 500 is
  // clamped to 90 like any other top.
  const Row rows[] = {
      {"line down", SB_LINEDOWN, 0, 21},         {"line up", SB_LINEUP, 0, 19},
      {"page down", SB_PAGEDOWN, 0, 30},         {"page up", SB_PAGEUP, 0, 10},
      {"thumb track", SB_THUMBTRACK, 33, 33},    {"thumb position", SB_THUMBPOSITION, 7, 7},
      {"top", SB_TOP, 0, 0},                     {"bottom", SB_BOTTOM, 0, 90},
      {"end of scrolling", SB_ENDSCROLL, 0, 20}, {"thumb past the end", SB_THUMBTRACK, 500, 90},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UnknownListBoxRows list;
    list.SetItemCount(100);
    list.SetTopIndex(20);
    list.Scroll(row.code, row.track);
    EXPECT_EQ(list.TopIndex(), row.expected);
  }
}

TEST(UnknownListBoxKeys, MoveTheCurrentRowAndKeepItInView) {
  struct Row {
    const char* name;
    int32_t index;
    int32_t top;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int32_t expectedIndex;
    int32_t expectedTop;
  };
  // The top moves just far enough to show the row. Page down from row 3 gives row 13, and with ten
  // rows in view the top becomes 13 - 9 = 4. In the same way row 50 comes into view at top 41. A
  // key that does not move the row still scrolls to it, but Alt+Down leaves even the top alone.
  const Row rows[] = {
      {"down from none selects the first", -1, 0, Qt::Key_Down, {}, 0, 0},
      {"down", 4, 0, Qt::Key_Down, {}, 5, 0},
      {"down past the page scrolls one row", 9, 0, Qt::Key_Down, {}, 10, 1},
      {"down on the last row stays", 99, 90, Qt::Key_Down, {}, 99, 90},
      {"up", 5, 0, Qt::Key_Up, {}, 4, 0},
      {"up on the first row stays", 0, 0, Qt::Key_Up, {}, 0, 0},
      {"up above the top scrolls", 20, 20, Qt::Key_Up, {}, 19, 19},
      {"page down", 3, 0, Qt::Key_PageDown, {}, 13, 4},
      {"page down near the end stops at the last", 95, 90, Qt::Key_PageDown, {}, 99, 90},
      {"page up", 15, 10, Qt::Key_PageUp, {}, 5, 5},
      {"page up near the start stops at the first", 4, 0, Qt::Key_PageUp, {}, 0, 0},
      {"another key brings the row into view", 50, 0, Qt::Key_A, {}, 50, 41},
      {"Alt+Down belongs to the editor, not the row", 4, 0, Qt::Key_Down, Qt::AltModifier, 4, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UnknownListBoxRows list;
    list.SetItemCount(100);
    list.SetItemIndex(row.index);
    // Set after the row, so that the case begins at its own top whatever selecting the row did to
    // it. Some cases need a row that starts out of view.
    list.SetTopIndex(row.top);
    QTest::keyClick(&list, row.key, row.modifiers);
    EXPECT_EQ(list.ItemIndex(), row.expectedIndex);
    EXPECT_EQ(list.TopIndex(), row.expectedTop);
  }
}

TEST(UnknownListBoxKeys, OnKeyDownSeesTheKeyFirstAndMayClearIt) {
  UnknownListBoxRows list;
  list.SetItemCount(10);
  list.SetItemIndex(3);
  std::vector<TVirtualKey> seen;
  // The key is passed by reference, and setting it to 0 keeps the list from acting on it. Down is
  // seen but swallowed, Up goes through, so row 3 becomes 2.
  list.OnKeyDown = [&](TVirtualKey& key, Qt::KeyboardModifiers) {
    seen.push_back(key);
    if (key == VK_DOWN) key = 0;
  };
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Up);
  EXPECT_EQ(seen, (std::vector<TVirtualKey>{VK_DOWN, VK_UP}));
  EXPECT_EQ(list.ItemIndex(), 2);
}

TEST(UnknownListBoxHit, ItemAtPosFollowsTheTopAndTheExistingFlag) {
  struct Row {
    const char* name;
    int32_t count;
    int32_t top;
    int y;
    bool existing;
    int32_t expected;
  };
  // The row is the top plus y / 10: with top 5, y = 15 gives 5 + 1 = 6. Over an empty slot the
  // flag decides: y = 55 falls in slot 5 of a list of three rows, which gives -1 when the row must
  // exist and the last row, 2, when the nearest will do. Outside the area, or with no rows at all,
  // the answer is -1 even without the flag.
  const Row rows[] = {
      {"above the area", 50, 0, -1, false, -1},
      {"below the area", 50, 0, kRowHeight * kWholeRows, false, -1},
      {"first pixel", 50, 0, 0, true, 0},
      {"last pixel of a row", 50, 0, kRowHeight * 3 - 1, true, 2},
      {"after scrolling", 50, 5, 15, true, 6},
      {"below the last row, existing", 3, 0, 55, true, -1},
      {"below the last row, nearest", 3, 0, 55, false, 2},
      {"empty list", 0, 0, 5, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UnknownListBoxRows list;
    list.SetItemCount(row.count);
    list.SetTopIndex(row.top);
    EXPECT_EQ(list.ItemAtPos(QPoint(5, row.y), row.existing), row.expected);
  }
}

TEST(UnknownListBoxCount, AnEmptyListHasNoRowNoBarAndIgnoresKeys) {
  UnknownListBoxRows list;
  list.SetItemCount(0);
  // Row 0 does not exist in an empty list, so the request must leave -1 and not an index past the
  // end.
  list.SetItemIndex(0);
  EXPECT_EQ(list.ItemIndex(), -1);
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
    QTest::keyClick(&list, key);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.TopIndex(), 0);
  }
  EXPECT_FALSE(list.ScrollBarShown());
}

TEST(UnknownListBoxCount, SettingTheCountToTheCurrentRowClearsTheSelection) {
  UnknownListBoxRows list;
  list.SetItemCount(10);
  list.SetItemIndex(6);
  // Rows 0 to 5 remain, so row 6 is just past the end. The selection is cleared and does not slide
  // to the new last row.
  list.SetItemCount(6);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(UnknownListBoxCount, AChangedCountShowsTheRowAfreshWithoutCommitting) {
  UnknownListBoxRows list;
  list.SetItemCount(10);
  list.SetItemIndex(3);
  // The counters are read after the set-up, so that the checks below measure the count change
  // alone.
  const int commits = list.commits;
  const int changes = list.itemChanges;
  // Row 3 still exists and stays current, yet ItemChanged runs once more. CommitEdit does not, so
  // a count change cannot be refused.
  list.SetItemCount(9);
  EXPECT_EQ(list.ItemIndex(), 3);
  EXPECT_EQ(list.commits, commits);
  EXPECT_EQ(list.itemChanges, changes + 1);
  // Negative and unchanged counts are ignored.
  list.SetItemCount(-1);
  list.SetItemCount(9);
  EXPECT_EQ(list.ItemCount(), 9);
  EXPECT_EQ(list.itemChanges, changes + 1);
}

TEST(UnknownListBoxCount, ARefusedCommitKeepsTheRow) {
  UnknownListBoxRows list;
  list.SetItemCount(10);
  list.SetItemIndex(3);
  // Refusal starts after row 3 is selected, since selecting it could be refused too. Both ways of
  // moving are tried, the setter and a key.
  list.allowCommit = false;
  list.SetItemIndex(5);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.ItemIndex(), 3);
}

TEST(UnknownListBoxPaint, RowsRunFromTheTopAndTheRestTakesTheListColour) {
  struct Row {
    const char* name;
    int32_t count;
    int32_t top;
    int filled;  // slots holding rows; the others show the list's colour
  };
  // In the second case 14 rows with top 4 put rows 4 to 13 in the ten slots, so none is left for
  // the list's colour. In the first, slots 7 to 9 show it.
  const Row rows[] = {{"seven rows", 7, 0, 7}, {"scrolled to the last page", 14, 4, kWholeRows}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UnknownListBoxRows list;
    list.SetColor(0x00FF00);
    list.SetItemCount(row.count);
    list.SetTopIndex(row.top);
    const QImage& image = list.PaintClient();
    // The pixels below can be read from a real image only, so a null one ends the test here.
    ASSERT_FALSE(image.isNull());
    for (int slot = 0; slot < kWholeRows; ++slot) {
      SCOPED_TRACE(slot);
      const TColor expected = slot < row.filled ? UnknownListBoxRows::RowColor(row.top + slot) : TColor{0x00FF00};
      // The first and the last pixel line of the slot are both read, so a row painted one line too
      // high, too low or too short is caught.
      for (int y : {slot * kRowHeight, slot * kRowHeight + kRowHeight - 1})
        EXPECT_EQ(FromQColor(image.pixelColor(3, y)), expected);
    }
  }
}

TEST(UnknownListBoxAutoScrollSpeed, DoublesPerRowUpTo64ThenJumpsTo256) {
  // For a distance d from 1 to 7 the speed is 2 to the power d - 1, so 7 gives 64; from 8 on it is
  // 256. A negative distance gives the same speed with the sign turned.
  const int32_t expected[] = {1, 2, 4, 8, 16, 32, 64, 256, 256};
  for (int32_t d = 1; d <= 9; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(ListAutoScrollSpeed(d), expected[d - 1]);
    EXPECT_EQ(ListAutoScrollSpeed(-d), -expected[d - 1]);
  }
  EXPECT_EQ(ListAutoScrollSpeed(0), 0);
  // The magnitude of this value does not fit in an int32_t, so the limit must be applied without
  // negating it first.
  EXPECT_EQ(ListAutoScrollSpeed(INT32_MIN), -256);
}

TEST(UnknownListBoxAutoScrollSpeed, DistanceCountsRowsPastTheEdges) {
  struct Row {
    int y;
    int32_t expected;
  };
  // Client height 100, rows 10 high.
  const Row rows[] = {{0, 0},    {99, 0},   {100, 1},  {110, 1},  {111, 2},   {160, 6},
                      {171, 8},  {-1, -1},  {-10, -1}, {-11, -2}, {-71, -8}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.y);
    EXPECT_EQ(ListAutoScrollDistance(row.y, 100, 10), row.expected);
  }
}

// The mouse held on a row and dragged past an edge, with the clock moved by hand.
class UnknownListBoxAutoScroll : public testing::Test {
protected:
  void SetUp() override {
    // Enough rows that a run of 256 from the top, or from the middle upwards, does not reach an
    // end and get clamped.
    list.SetItemCount(2000);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  // The capture manager is one object shared by all tests, and some of them end with the button
  // still down. Releasing here keeps a capture from reaching into the next test.
  void TearDown() override { TCaptureManager::Instance().ReleaseCapture(); }

  void Press(QPoint at) { SendMouse(list.Client(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
  // A move with the left button held down: it is in the set of pressed buttons but did not cause
  // the event. After one such event the pointer counts as resting there, and further scrolling
  // comes from the clock.
  void HoldAt(QPoint at) { SendMouse(list.Client(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void Release(QPoint at) { SendMouse(list.Client(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

  // Declared before the list, so it exists before the list is made and outlives it. Time moves by
  // Advance, so the results do not depend on how fast the test runs.
  TManualTickClock clock;
  UnknownListBoxRows list;
};

TEST_F(UnknownListBoxAutoScroll, RowsPerHalfSecondFollowTheDistanceBelowAndAbove) {
  struct Row {
    int rowsPast;
    int32_t speed;
  };
  const Row rows[] = {{1, 1}, {2, 2}, {3, 4}, {7, 64}, {8, 256}, {12, 256}};
  const int height = kRowHeight * kWholeRows;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rowsPast);
    // Downwards from the first page.
    list.SetTopIndex(0);
    // The press begins inside the area and starts auto-scrolling at once; at distance 0 the speed
    // is 0, so the top stays until the pointer leaves.
    Press(QPoint(5, 5));
    ASSERT_TRUE(list.AutoScrolling());
    // Aims at the middle of the wanted row past the edge. For 3 rows that is y = 100 + 20 + 5 =
    // 125, which makes distance 3 and speed 4.
    HoldAt(QPoint(5, height + (row.rowsPast - 1) * kRowHeight + 5));
    clock.Advance(500);
    EXPECT_EQ(list.TopIndex(), row.speed);
    // While scrolling down the selection is the last row in view: with top 4 that is 4 + 9 = 13.
    // Scrolling up, it is the top row itself.
    EXPECT_EQ(list.ItemIndex(), row.speed + kWholeRows - 1);
    Release(QPoint(5, 5));
    EXPECT_FALSE(list.AutoScrolling());

    // Upwards from the middle.
    list.SetTopIndex(1000);
    Press(QPoint(5, 5));
    HoldAt(QPoint(5, -(row.rowsPast - 1) * kRowHeight - 5));
    clock.Advance(500);
    EXPECT_EQ(list.TopIndex(), 1000 - row.speed);
    EXPECT_EQ(list.ItemIndex(), 1000 - row.speed);
    Release(QPoint(5, 5));
  }
}

TEST_F(UnknownListBoxAutoScroll, StopsAtTheEndsAndInsideTheArea) {
  Press(QPoint(5, 5));
  HoldAt(QPoint(5, 500));
  // y = 500 is 40 rows past the edge, so the speed is 256 per half second. Ten half seconds would
  // make 2560 rows, more than the list has, and the top stops at 1990.
  clock.Advance(5000);
  EXPECT_EQ(list.TopIndex(), 2000 - kWholeRows);
  EXPECT_EQ(list.ItemIndex(), 1999);
  // Back inside: the selection follows the pointer, and the top stays.
  HoldAt(QPoint(5, 25));
  // y = 25 lies in slot 2, so the row is 1990 + 2 = 1992. The button is still down, but inside the
  // area time alone moves nothing.
  EXPECT_EQ(list.ItemIndex(), 2000 - kWholeRows + 2);
  clock.Advance(1000);
  EXPECT_EQ(list.TopIndex(), 2000 - kWholeRows);
}

TEST_F(UnknownListBoxAutoScroll, SlowSpeedsCarryFractionsAcrossTicks) {
  Press(QPoint(5, 5));
  HoldAt(QPoint(5, kRowHeight * kWholeRows + 5));
  // One row per half second comes due on the fifth tick, not before.
  clock.Advance(400);
  EXPECT_EQ(list.TopIndex(), 0);
  clock.Advance(100);
  EXPECT_EQ(list.TopIndex(), 1);
  clock.Advance(1000);
  EXPECT_EQ(list.TopIndex(), 3);
}

TEST_F(UnknownListBoxAutoScroll, LosingTheCaptureStopsTheTimer) {
  Press(QPoint(5, 5));
  EXPECT_TRUE(HasTimer(&list, TUnknownListBox::kAutoScrollTimerId));
  QWidget other;
  // Another widget takes the capture, as when a different window takes over the mouse in mid-drag.
  // The list must end the scrolling and its timer without having seen a release.
  TCaptureManager::Instance().SetCapture(&other);
  EXPECT_FALSE(list.AutoScrolling());
  EXPECT_FALSE(HasTimer(&list, TUnknownListBox::kAutoScrollTimerId));
  // A move with the button still held does not start the scrolling again; that takes a new press.
  HoldAt(QPoint(5, 500));
  clock.Advance(1000);
  EXPECT_EQ(list.TopIndex(), 0);
}

TEST_F(UnknownListBoxAutoScroll, APressWithAKeyHeldNeitherSelectsNorScrolls) {
  list.SetItemIndex(4);
  // Without Shift this press would fall on row 2, the slot at y = 25, so an unchanged row 4 shows
  // that the press was ignored.
  SendMouse(list.Client(), QEvent::MouseButtonPress, QPoint(5, 25), Qt::LeftButton, Qt::LeftButton,
            Qt::ShiftModifier);
  EXPECT_EQ(list.ItemIndex(), 4);
  EXPECT_FALSE(list.AutoScrolling());
}

}  // namespace
}  // namespace qm
