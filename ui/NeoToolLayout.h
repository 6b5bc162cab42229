// The arithmetic of a toolbar, apart from any widget: the room each item takes along a row, the
// wrap layouts (for each row count the narrowest arrangement), the layout that fits a size, where
// the items stand in each of the three styles, where a drop lands, and the size a request gets.
#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// How a toolbar arranges its items: wrapped in rows (floating), one row, one column.
enum class TNTBStyle : uint8_t { Variable, Horizon, Vertical };

enum class TToolButtonStyle : uint8_t { Button, Check, DropDown, Separator, Divider };

// What the layout needs of one entry of a toolbar's list.
struct TToolItem {
  enum class TKind : uint8_t { Button, DropDown, Separator, Control };
  TKind Kind = TKind::Button;
  bool Visible = true;
  // The control's own width; only controls other than tool buttons use it.
  int Width = 0;
};

// The sizes every item is measured with: the actual button size (measured from the captions
// when they are shown), the separators' width and the fixed parts.
struct TToolMetrics {
  int ButtonWidth = 23;
  int ButtonHeight = 22;
  int SeparatorWidth = 8;
  int DropDownArrowWidth = 11;
  int RowGap = 2;
  int Indent = 0;
};

// One arrangement in rows: the widest row, the height, and how many visible items each row holds.
struct TWrapLayout {
  int Width = 0;
  int Height = 0;
  std::vector<int> Rows;
  int RowCount() const { return static_cast<int>(Rows.size()); }
};

struct TToolRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TToolRect&) const = default;
};

// Where a drop falls: the list index it inserts at and the snapped point.
struct TDropPoint {
  int Index = 0;
  int X = 0;
  int Y = 0;
  bool operator==(const TDropPoint&) const = default;
};

// The room an item takes along a row; nothing for an invisible one.
int ToolItemSize(const TToolItem& item, const TToolMetrics& metrics);

// Wraps the visible items into rows no wider than width where possible: a row breaks after its
// last separator that fits, else before the item that does not fit; an item wider than width
// stands alone. Returns the rows' counts and sets widest to the widest row.
std::vector<int> WrapToolItems(const std::vector<TToolItem>& items, const TToolMetrics& metrics, int width,
                               int& widest);

// For each possible row count, the narrowest arrangement, by increasing row count; none when no
// item is visible.
std::vector<TWrapLayout> BuildToolLayouts(const std::vector<TToolItem>& items, const TToolMetrics& metrics);

// The layout for a size, by height (most rows that fit, else the first) or by width (first that
// fits, else the last); sets width and height to its size (indents included). -1 and 0 x 0 when
// there are no layouts.
int FindToolLayout(const std::vector<TWrapLayout>& layouts, int indent, int& width, int& height, bool byHeight);

// The size the toolbar takes in a style: the found layout when wrapped, else one row or column.
void ToolLayoutSize(const std::vector<TToolItem>& items, const TToolMetrics& metrics,
                    const std::vector<TWrapLayout>& layouts, TNTBStyle style, int& width, int& height, bool byHeight);

// The rectangles of the items (empty for the invisible ones and for those no layout places) in a
// client area of the given size; layoutIndex gets the wrap layout used, -1 when none.
std::vector<TToolRect> PlaceToolItems(const std::vector<TToolItem>& items, const TToolMetrics& metrics,
                                      const std::vector<TWrapLayout>& layouts, TNTBStyle style, int clientWidth,
                                      int clientHeight, int& layoutIndex);

// Where a drop at (x, y) lands, given the rectangles PlaceToolItems made and the layout it used.
TDropPoint ToolDropPosition(const std::vector<TToolItem>& items, const std::vector<TToolRect>& rects,
                            const TToolMetrics& metrics, const TWrapLayout* layout, TNTBStyle style, int x, int y);

// The size a request for width x height gets: unchanged while the size is locked, else the
// layout size for it (by width) with the non-client extra taken off and put back.
void FitToolBarSize(const std::vector<TToolItem>& items, const TToolMetrics& metrics,
                    const std::vector<TWrapLayout>& layouts, TNTBStyle style, int extraWidth, int extraHeight,
                    bool sizeLocked, int& width, int& height);

}  // namespace qm
