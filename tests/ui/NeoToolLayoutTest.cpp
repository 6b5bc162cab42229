// The toolbar's layout arithmetic, as tables: wrapping, the wrap layouts, the layout for a size,
// the drop position in the three styles and the size a request gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/NeoToolLayout.h"

namespace qm {
namespace {

// One character an item: b button (23), d drop-down (34), | separator (8), - invisible button,
// w a control 60 wide.
std::vector<TToolItem> NeoToolItems(const std::string& text) {
  // Widths of buttons, drop-downs and separators come from the metrics, and only a control carries
  // its own. An invisible item keeps the default kind, a button.
  std::vector<TToolItem> items;
  for (char c : text) {
    TToolItem item;
    switch (c) {
      case 'd': item.Kind = TToolItem::TKind::DropDown; break;
      case '|': item.Kind = TToolItem::TKind::Separator; break;
      case '-': item.Visible = false; break;
      case 'w':
        item.Kind = TToolItem::TKind::Control;
        item.Width = 60;
        break;
      default: break;
    }
    items.push_back(item);
  }
  return items;
}

// Gives the row counts as text, so {3, 2} becomes "3,2" and no rows give an empty string.
std::string NeoToolRows(const std::vector<int>& rows) {
  std::string text;
  for (int count : rows) text += (text.empty() ? "" : ",") + std::to_string(count);
  return text;
}

// "width x height rows; ..."
std::string NeoToolLayoutsText(const std::vector<TWrapLayout>& layouts) {
  std::string text;
  for (const TWrapLayout& layout : layouts)
    text += (text.empty() ? "" : "; ") + std::to_string(layout.Width) + "x" + std::to_string(layout.Height) + " " +
            NeoToolRows(layout.Rows);
  return text;
}

// Items are added to a row until one goes past the width, and the row is then cut after its last
// separator, or before the overflowing item if it has none. For "b|b|bb" at 80, the first four
// items take 62 and the next button would make 85, so the row keeps four. The widest row is
// returned through the last argument.
TEST(NeoToolLayoutTest, WrappingBreaksAfterTheLastFittingSeparatorAndLetsAnOverWideControlStandAlone) {
  struct Row {
    const char* name;
    const char* items;
    int width;
    const char* rows;
    int widest;
  };
  // At width 99, "bb|bb" overflows with the last button at 100, and the cut goes back to the
  // separator: rows of 54 and 46. At 46, the separator in "bb|b" would make 54 and so opens the
  // second row.
  const Row rows[] = {
      {"everything fits", "bb|bb", 100, "5", 100},
      {"break after the separator, not before the overflowing button", "bb|bb", 99, "3,2", 54},
      {"the last separator that fits, not the first", "b|b|bb", 80, "4,2", 62},
      {"no separator: before the overflowing button", "bbbb", 50, "2,2", 46},
      {"an over-wide control forms a row by itself", "bwb", 40, "1,1,1", 60},
      {"invisible items take nothing and are not counted", "b-b", 46, "2", 46},
      {"a drop-down button with its arrow", "bd", 50, "1,1", 34},
      {"a separator that does not fit starts the next row", "bb|b", 46, "2,2", 46},
      {"nothing visible", "--", 10, "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts at a value no row can have, so the case with nothing visible shows that 0 is really
    // written.
    int widest = -1;
    const std::vector<int> wrapped = WrapToolItems(NeoToolItems(row.items), TToolMetrics(), row.width, widest);
    EXPECT_EQ(NeoToolRows(wrapped), row.rows);
    EXPECT_EQ(widest, row.widest);
  }
}

// For each number of rows that can be reached, only the narrowest width that still gives it is
// kept. Four buttons fit two rows at 69 as 3,1 and also at 46 as 2,2, so 46 stays. Heights are 22
// for each row plus 2 between rows: four rows give 88 + 6 = 94.
TEST(NeoToolLayoutTest, BuildLayoutsKeepsTheNarrowestArrangementForEachRowCountInRowOrder) {
  struct Row {
    const char* name;
    const char* items;
    const char* layouts;
  };
  // With "bb|bb" at 31, the first button stands alone, the second and the separator fill exactly
  // 31, and the last two buttons stand alone, hence 1,2,1,1. With "bw" nothing narrower than the
  // control's 60 is possible.
  const Row rows[] = {
      {"four buttons: three rows cannot be made", "bbbb", "92x22 4; 46x46 2,2; 23x94 1,1,1,1"},
      {"a separator lets rows break after it", "bb|bb",
       "100x22 5; 54x46 3,2; 46x70 2,1,2; 31x94 1,2,1,1; 23x118 1,1,1,1,1"},
      {"the widest item bounds the narrowest layout", "bw", "83x22 2; 60x46 1,1"},
      {"invisible items are skipped", "b-b", "46x22 2; 23x46 1,1"},
      {"no visible item, no layout", "-", ""},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NeoToolLayoutsText(BuildToolLayouts(NeoToolItems(row.items), TToolMetrics())), row.layouts);
  }
}

// Layouts run from widest to narrowest. By width the first that fits is taken, or the last if none
// does; by height the one with the most rows that fits, or the first if none does.
TEST(NeoToolLayoutTest, FindLayoutTakesTheFirstFittingWidthOrTheMostRowsThatFitInTheHeight) {
  const std::vector<TWrapLayout> layouts = BuildToolLayouts(NeoToolItems("bbbb"), TToolMetrics());
  struct Row {
    const char* name;
    int width;
    int height;
    bool byHeight;
    int indent;
    int found;
    int foundWidth;
    int foundHeight;
  };
  // The indent counts on both sides: 98 less 6 is 92, which is one row, and 92 plus 6 is given
  // back, while 97 leaves 91 and falls to two rows, 46 + 6 = 52. By height one pixel is lost
  // first, so 94 counts as 93 and the layout of 94 no longer fits.
  const Row rows[] = {
      {"wide enough for one row", 300, 0, false, 0, 0, 92, 22},
      {"exactly one row wide", 92, 0, false, 0, 0, 92, 22},
      {"one pixel less", 91, 0, false, 0, 1, 46, 46},
      {"narrower than every layout but the last", 30, 0, false, 0, 2, 23, 94},
      {"narrower than any", 5, 0, false, 0, 2, 23, 94},
      {"the indent is taken off and put back", 98, 0, false, 3, 0, 98, 22},
      {"one pixel short of the indented row", 97, 0, false, 3, 1, 52, 46},
      {"tall enough for every row", 0, 200, true, 0, 2, 23, 94},
      {"the height loses one pixel", 0, 94, true, 0, 1, 46, 46},
      {"two rows", 0, 47, true, 0, 1, 46, 46},
      {"lower than two rows", 0, 46, true, 0, 0, 92, 22},
      {"lower than one row: the first", 0, 5, true, 0, 0, 92, 22},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both go in as the size asked for and come back as the size of the layout found, so each row
    // needs fresh copies.
    int width = row.width;
    int height = row.height;
    EXPECT_EQ(FindToolLayout(layouts, row.indent, width, height, row.byHeight), row.found);
    EXPECT_EQ(width, row.foundWidth);
    EXPECT_EQ(height, row.foundHeight);
  }
  int width = 100;
  int height = 100;
  // Without layouts there is no index to give, and both sizes are set to 0 instead of being left
  // at 100.
  EXPECT_EQ(FindToolLayout({}, 0, width, height, false), -1);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

// The wrapped style adds the indent to the width only, 88 + 4 = 92 by 22. One row and one column
// add it both ways, giving 22 + 4 = 26 and 74 + 4 = 78. The column is 23 + 4 = 27 wide, so the
// arrow of the drop-down does not widen it.
TEST(NeoToolLayoutTest, LayoutSizeInEachStyle) {
  const std::vector<TToolItem> items = NeoToolItems("bd|-b");
  TToolMetrics metrics;
  metrics.Indent = 2;
  const std::vector<TWrapLayout> layouts = BuildToolLayouts(items, metrics);
  struct Row {
    const char* name;
    TNTBStyle style;
    int width;
    int height;
  };
  // One row: 23 + 34 + 8 + 23 = 88; one column: 22 + 22 + 8 + 22 = 74; indents on both sides.
  const Row rows[] = {
      {"wrapped, by width", TNTBStyle::Variable, 92, 22},
      {"one row", TNTBStyle::Horizon, 92, 26},
      {"one column", TNTBStyle::Vertical, 27, 78},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Large enough for a single wrapped row, and far from the expected sizes, so a value left
    // unchanged would show.
    int width = 500;
    int height = 500;
    ToolLayoutSize(items, metrics, layouts, row.style, width, height, false);
    EXPECT_EQ(width, row.width);
    EXPECT_EQ(height, row.height);
  }
}

// Three layouts exist, 92, 46 and 23 wide, and a client width of 50 takes the one of 46, index 1.
// The second row starts at y 24, the row height of 22 plus the gap of 2.
TEST(NeoToolLayoutTest, PlacingWrapsTheRowsOfTheLayoutThatFitsTheClientWidth) {
  const std::vector<TToolItem> items = NeoToolItems("bb-bb");
  const TToolMetrics metrics;
  const std::vector<TWrapLayout> layouts = BuildToolLayouts(items, metrics);
  int layout = -2;
  const std::vector<TToolRect> rects = PlaceToolItems(items, metrics, layouts, TNTBStyle::Variable, 50, 50, layout);
  EXPECT_EQ(layout, 1);
  // The invisible item keeps an empty rectangle in its place, so rectangles and items share the
  // same indexes, which the drop position relies on.
  const std::vector<TToolRect> expected{{0, 0, 23, 22}, {23, 0, 23, 22}, {}, {0, 24, 23, 22}, {23, 24, 23, 22}};
  EXPECT_EQ(rects, expected);
  // Without a layout there is still one empty rectangle for each item, and the index is set to -1,
  // replacing the 1 from above.
  const std::vector<TToolRect> none =
      PlaceToolItems(NeoToolItems("-"), metrics, {}, TNTBStyle::Variable, 50, 50, layout);
  EXPECT_EQ(layout, -1);
  EXPECT_EQ(none, std::vector<TToolRect>(1));
}

// A drop gives the index to insert at and the point for the mark. The wrapped style snaps both
// coordinates to a button edge and a row, one row keeps the pointer's y, and one column keeps its
// x.
TEST(NeoToolLayoutTest, DropPositionInTheThreeStyles) {
  struct Row {
    const char* name;
    const char* items;
    TNTBStyle style;
    int clientWidth;
    int x;
    int y;
    TDropPoint drop;
  };
  // The first button's middle is 11, so x 12 goes past it to index 1 at 23. The rows start at 0
  // and 24 with a gap of 2, so y 23 already belongs to the second. In the column "b|b" the
  // separator covers 22 to 30 and y 25 is above its middle, so the drop goes before it, at 22.
  const Row rows[] = {
      {"wrapped: before the first button", "bbbb", TNTBStyle::Variable, 50, 0, 0, {0, 0, 0}},
      {"wrapped: right of the first middle", "bbbb", TNTBStyle::Variable, 50, 12, 0, {1, 23, 0}},
      {"wrapped: at a middle is not right of it", "bbbb", TNTBStyle::Variable, 50, 34, 3, {2, 46, 0}},
      {"wrapped: past the row's end", "bbbb", TNTBStyle::Variable, 50, 48, 5, {2, 46, 0}},
      {"wrapped: the second row, snapped", "bbbb", TNTBStyle::Variable, 50, 5, 30, {2, 0, 24}},
      {"wrapped: the row half a gap above counts", "bbbb", TNTBStyle::Variable, 50, 5, 23, {2, 0, 24}},
      {"wrapped: below every row, the last", "bbbb", TNTBStyle::Variable, 50, 30, 300, {3, 23, 24}},
      {"wrapped: above every row, the first", "bbbb", TNTBStyle::Variable, 50, 30, -40, {1, 23, 0}},
      {"wrapped: a row starts after the last visible item above", "bb-bb", TNTBStyle::Variable, 50, 5, 30, {3, 0, 24}},
      {"wrapped: a row ends at its last visible item", "bb-bb", TNTBStyle::Variable, 50, 60, 5, {2, 46, 0}},
      {"one row: at a middle takes it", "bbbb", TNTBStyle::Horizon, 500, 11, 7, {0, 0, 7}},
      {"one row: right of a middle", "bbbb", TNTBStyle::Horizon, 500, 12, 7, {1, 23, 7}},
      {"one row: past the end", "bbbb", TNTBStyle::Horizon, 500, 300, 7, {4, 92, 7}},
      {"one row: empty", "", TNTBStyle::Horizon, 500, 30, 7, {0, 0, 7}},
      {"one column: on a separator", "b|b", TNTBStyle::Vertical, 500, 9, 25, {1, 9, 22}},
      {"one column: past the end", "b|b", TNTBStyle::Vertical, 500, 9, 100, {3, 9, 52}},
      {"wrapped without a layout", "-", TNTBStyle::Variable, 50, 30, 30, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<TToolItem> items = NeoToolItems(row.items);
    const TToolMetrics metrics;
    const std::vector<TWrapLayout> layouts = BuildToolLayouts(items, metrics);
    int layout = -1;
    const std::vector<TToolRect> rects =
        PlaceToolItems(items, metrics, layouts, row.style, row.clientWidth, 200, layout);
    // A layout index of -1 becomes a null pointer, so the drop position has to cope without rows,
    // as in the last case, which gives the origin.
    const TWrapLayout* current = layout >= 0 ? &layouts[static_cast<size_t>(layout)] : nullptr;
    EXPECT_EQ(ToolDropPosition(items, rects, metrics, current, row.style, row.x, row.y), row.drop);
  }
}

// An unlocked request is only a hint: the toolbar gets the size of the layout, with the edges
// added. Wrapped at 60, four buttons take two rows, 46 wide and 46 + 2 = 48 high, and one column
// is 4 * 22 + 2 = 90 high. A locked size comes back untouched in any style.
TEST(NeoToolLayoutTest, ASizeRequestGetsTheLayoutSizeUnlessTheSizeIsLocked) {
  const std::vector<TToolItem> items = NeoToolItems("bbbb");
  const TToolMetrics metrics;
  const std::vector<TWrapLayout> layouts = BuildToolLayouts(items, metrics);
  struct Row {
    const char* name;
    TNTBStyle style;
    bool locked;
    int width;
    int height;
    int fittedWidth;
    int fittedHeight;
  };
  // Two pixels of edge along the top.
  const Row rows[] = {
      {"locked: accepted unchanged", TNTBStyle::Variable, true, 300, 10, 300, 10},
      {"wrapped: one row", TNTBStyle::Variable, false, 300, 10, 92, 24},
      {"wrapped: two rows", TNTBStyle::Variable, false, 60, 10, 46, 48},
      {"one row", TNTBStyle::Horizon, false, 10, 300, 92, 24},
      {"one column", TNTBStyle::Vertical, false, 300, 10, 23, 90},
      {"locked in one column", TNTBStyle::Vertical, true, 300, 10, 300, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int width = row.width;
    int height = row.height;
    // The 0 and the 2 are the edge sizes across and down, so only the heights grow.
    FitToolBarSize(items, metrics, layouts, row.style, 0, 2, row.locked, width, height);
    EXPECT_EQ(width, row.fittedWidth);
    EXPECT_EQ(height, row.fittedHeight);
  }
}

}  // namespace
}  // namespace qm
