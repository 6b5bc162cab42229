// The toolbar's layout arithmetic.
#include "ui/NeoToolLayout.h"

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

bool IsSeparator(const TToolItem& item) { return item.Kind == TToolItem::TKind::Separator; }

}  // namespace

int ToolItemSize(const TToolItem& item, const TToolMetrics& metrics) {
  if (!item.Visible) return 0;
  switch (item.Kind) {
    case TToolItem::TKind::Button: return metrics.ButtonWidth;
    case TToolItem::TKind::DropDown: return metrics.ButtonWidth + metrics.DropDownArrowWidth;
    case TToolItem::TKind::Separator: return metrics.SeparatorWidth;
    // A negative width counts as 0, so a control can't pull the items after it back over the ones
    // before.
    case TToolItem::TKind::Control: return std::max(item.Width, 0);
  }
  return 0;
}

std::vector<int> WrapToolItems(const std::vector<TToolItem>& items, const TToolMetrics& metrics, int width,
                               int& widest) {
  // Takes the items greedily. With buttons of 23, a separator of 8 and a width of 60, the items
  // button, separator, button, button reach 54. The last one doesn't fit, so the row closes after
  // the separator with 31, the third item carries its 23 over, and the result is rows of 2 and 2
  // with a widest of 46.
  std::vector<int> rows;
  widest = 0;
  int count = 0;
  int rowWidth = 0;
  // The row may break after its last separator: the items up to it and their width.
  int breakCount = 0;
  int breakWidth = 0;
  auto close = [&](int closedCount, int closedWidth) {
    rows.push_back(closedCount);
    widest = std::max(widest, closedWidth);
  };
  for (const TToolItem& item : items) {
    if (!item.Visible) continue;
    const int size = ToolItemSize(item, metrics);
    // Tries the same item until it is placed. Each failed try either uses up the break point or
    // empties the row, so the loop ends at the latest with the item alone.
    for (;;) {
      if (rowWidth + size <= width) {
        ++count;
        rowWidth += size;
        if (IsSeparator(item)) {
          // The separator itself is counted in, so it stays at the end of the row it closes and
          // doesn't start the next one.
          breakCount = count;
          breakWidth = rowWidth;
        }
        break;
      }
      if (breakCount > 0) {
        // The items after the separator carry over to the next row, and the item is tried again.
        close(breakCount, breakWidth);
        // What remains is the part of the row after the separator. The break point must be cleared
        // with it, since it described the closed row.
        count -= breakCount;
        rowWidth -= breakWidth;
        breakCount = 0;
        breakWidth = 0;
      } else if (count > 0) {
        close(count, rowWidth);
        count = 0;
        rowWidth = 0;
      } else {
        // The row is empty and the item still doesn't fit. It is closed directly without touching
        // count, so the next item starts a fresh row.
        close(1, size);
        break;
      }
    }
  }
  // The loop closes a row only when a later item overflows it, so the last row is still open here.
  if (count > 0) close(count, rowWidth);
  return rows;
}

std::vector<TWrapLayout> BuildToolLayouts(const std::vector<TToolItem>& items, const TToolMetrics& metrics) {
  std::vector<TWrapLayout> layouts;
  int total = 0;
  int maxItem = 0;
  bool anyVisible = false;
  for (const TToolItem& item : items) {
    if (!item.Visible) continue;
    anyVisible = true;
    const int size = ToolItemSize(item, metrics);
    total += size;
    maxItem = std::max(maxItem, size);
  }
  // No visible item means no layouts, which FindToolLayout answers with -1.
  if (!anyVisible) return layouts;
  // Starts with everything in one row and narrows from there. Stopping at the widest single item
  // keeps every row within width, so widest never exceeds it and the loop always moves down. Three
  // buttons of 23 give widths 69, 46 and 23 with heights 22, 46 and 70.
  for (int width = total; width >= maxItem;) {
    int widest = 0;
    std::vector<int> rows = WrapToolItems(items, metrics, width, widest);
    // A wider arrangement with as many rows gives way to this narrower one.
    if (!layouts.empty() && layouts.back().RowCount() == static_cast<int>(rows.size())) layouts.pop_back();
    const int rowCount = static_cast<int>(rows.size());
    layouts.push_back({widest, rowCount * metrics.ButtonHeight + (rowCount - 1) * metrics.RowGap, std::move(rows)});
    // One pixel less than the widest row is the first width that forces a different wrapping; the
    // widths between would only repeat this one.
    width = widest - 1;
  }
  return layouts;
}

int FindToolLayout(const std::vector<TWrapLayout>& layouts, int indent, int& width, int& height, bool byHeight) {
  if (layouts.empty()) {
    width = height = 0;
    return -1;
  }
  width -= 2 * indent;
  // By height, a layout fits only if it is lower than the height passed in: a request of 46 passes
  // over a layout 46 high.
  height -= 1;
  const int last = static_cast<int>(layouts.size()) - 1;
  // The fallback when nothing fits: the single widest arrangement by height, the narrowest by
  // width. The result can then be larger than the request.
  int found = byHeight ? 0 : last;
  if (byHeight) {
    for (int i = last; i >= 0; --i)
      if (layouts[static_cast<size_t>(i)].Height <= height) {
        found = i;
        break;
      }
  } else {
    // The last layout needs no test because it is already the fallback. For widths 69, 46 and 23,
    // a request of 50 finds index 1 and comes back as 46.
    for (int i = 0; i < last; ++i)
      if (layouts[static_cast<size_t>(i)].Width <= width) {
        found = i;
        break;
      }
  }
  width = layouts[static_cast<size_t>(found)].Width + 2 * indent;
  height = layouts[static_cast<size_t>(found)].Height;
  return found;
}

void ToolLayoutSize(const std::vector<TToolItem>& items, const TToolMetrics& metrics,
                    const std::vector<TWrapLayout>& layouts, TNTBStyle style, int& width, int& height, bool byHeight) {
  switch (style) {
    // Returns at once because FindToolLayout has already put the indents back into the width; the
    // additions after the switch would count them twice.
    case TNTBStyle::Variable: FindToolLayout(layouts, metrics.Indent, width, height, byHeight); return;
    case TNTBStyle::Horizon:
      width = 0;
      for (const TToolItem& item : items) width += ToolItemSize(item, metrics);
      height = metrics.ButtonHeight;
      break;
    case TNTBStyle::Vertical:
      width = metrics.ButtonWidth;
      height = 0;
      for (const TToolItem& item : items)
        if (item.Visible) height += IsSeparator(item) ? metrics.SeparatorWidth : metrics.ButtonHeight;
      break;
  }
  width += 2 * metrics.Indent;
  height += 2 * metrics.Indent;
}

std::vector<TToolRect> PlaceToolItems(const std::vector<TToolItem>& items, const TToolMetrics& metrics,
                                      const std::vector<TWrapLayout>& layouts, TNTBStyle style, int clientWidth,
                                      int clientHeight, int& layoutIndex) {
  // One rectangle per item at the same index, invisible ones included, so callers can use a list
  // index for both vectors.
  std::vector<TToolRect> rects(items.size());
  layoutIndex = -1;
  const int x0 = metrics.Indent;
  const int y0 = metrics.Indent;
  switch (style) {
    case TNTBStyle::Variable: {
      // FindToolLayout overwrites the size it is given, so it works on copies.
      int width = clientWidth;
      int height = clientHeight;
      layoutIndex = FindToolLayout(layouts, metrics.Indent, width, height, false);
      if (layoutIndex < 0) break;
      size_t next = 0;
      int y = y0;
      for (int inRow : layouts[static_cast<size_t>(layoutIndex)].Rows) {
        int x = x0;
        // next runs on through the whole list from row to row. Invisible items advance it without
        // counting as placed, because Rows counts visible items only. Rows of 2 and 1 with default
        // metrics and 23 wide buttons stand at (0, 0), (23, 0) and (0, 24).
        for (int placed = 0; placed < inRow && next < items.size(); ++next) {
          const TToolItem& item = items[next];
          if (!item.Visible) continue;
          const int size = ToolItemSize(item, metrics);
          rects[next] = {x, y, size, metrics.ButtonHeight};
          x += size;
          ++placed;
        }
        y += metrics.ButtonHeight + metrics.RowGap;
      }
      break;
    }
    case TNTBStyle::Horizon: {
      int x = x0;
      for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Visible) continue;
        const int size = ToolItemSize(items[i], metrics);
        rects[i] = {x, y0, size, metrics.ButtonHeight};
        x += size;
      }
      break;
    }
    case TNTBStyle::Vertical: {
      int y = y0;
      for (size_t i = 0; i < items.size(); ++i) {
        const TToolItem& item = items[i];
        if (!item.Visible) continue;
        int width = metrics.ButtonWidth;
        int height = metrics.ButtonHeight;
        if (item.Kind == TToolItem::TKind::DropDown) width += metrics.DropDownArrowWidth;
        if (IsSeparator(item)) height = metrics.SeparatorWidth;
        rects[i] = {x0, y, width, height};
        y += height;
      }
      break;
    }
  }
  return rects;
}

namespace {

// The first visible item in [from, to) whose middle lies beyond pos along the axis (strictly, or
// at pos too when orAt), or -1.
int FirstBeyond(const std::vector<TToolItem>& items, const std::vector<TToolRect>& rects, size_t from, size_t to,
                int pos, bool vertical, bool orAt) {
  for (size_t i = from; i < to; ++i) {
    if (!items[i].Visible) continue;
    const TToolRect& r = rects[i];
    // The middle decides the side of a drop: before it the item is the target, past it the next
    // one is. A button at 23 that is 23 wide has its middle at 34.
    const int middle = vertical ? r.Top + r.Height / 2 : r.Left + r.Width / 2;
    if (middle > pos || (orAt && middle == pos)) return static_cast<int>(i);
  }
  return -1;
}

// The last visible item in [from, to), or -1.
int LastVisible(const std::vector<TToolItem>& items, size_t from, size_t to) {
  int last = -1;
  for (size_t i = from; i < to; ++i)
    if (items[i].Visible) last = static_cast<int>(i);
  return last;
}

}  // namespace

TDropPoint ToolDropPosition(const std::vector<TToolItem>& items, const std::vector<TToolRect>& rects,
                            const TToolMetrics& metrics, const TWrapLayout* layout, TNTBStyle style, int x, int y) {
  // Guards against rectangles made for a list of another length.
  const size_t count = std::min(items.size(), rects.size());
  if (style != TNTBStyle::Variable) {
    const bool vertical = style == TNTBStyle::Vertical;
    const int pos = vertical ? y : x;
    // Starts as an append to the whole list, which holds when no middle lies beyond the point.
    // Only the coordinate along the axis is snapped; the other stays the pointer's. With three 23
    // wide buttons, x = 30 gives index 1 at 23, and x = 60 gives index 3 at 69.
    TDropPoint drop{static_cast<int>(items.size()), x, y};
    const int hit = FirstBeyond(items, rects, 0, count, pos, vertical, true);
    const int last = LastVisible(items, 0, count);
    int snapped = 0;
    if (hit >= 0) {
      drop.Index = hit;
      snapped = vertical ? rects[static_cast<size_t>(hit)].Top : rects[static_cast<size_t>(hit)].Left;
    } else if (last >= 0) {
      snapped = vertical ? rects[static_cast<size_t>(last)].Bottom() : rects[static_cast<size_t>(last)].Right();
    }
    (vertical ? drop.Y : drop.X) = snapped;
    return drop;
  }
  if (layout == nullptr || layout->Rows.empty()) return {};
  const int pitch = metrics.ButtonHeight + metrics.RowGap;
  // Adding half the gap splits the space between two rows. With a height of 22 and a gap of 2, y =
  // 22 still belongs to row 0 and y = 23 to row 1. Points above or below the rows are clamped to
  // the nearest one.
  int row = pitch > 0 ? (y + metrics.RowGap / 2) / pitch : 0;
  row = std::clamp(row, 0, layout->RowCount() - 1);
  // The row's range of the list: after the last visible item of the rows above, up to and with
  // its own last visible item.
  size_t begin = 0;
  size_t end = 0;
  for (int r = 0; r <= row; ++r) {
    begin = end;
    int taken = 0;
    while (end < count && taken < layout->Rows[static_cast<size_t>(r)]) {
      if (items[end].Visible) ++taken;
      ++end;
    }
  }
  TDropPoint drop{static_cast<int>(begin), 0, row * pitch};
  const int hit = FirstBeyond(items, rects, begin, end, x, false, false);
  if (hit >= 0) {
    drop.Index = hit;
    drop.X = rects[static_cast<size_t>(hit)].Left;
    return drop;
  }
  const int last = LastVisible(items, begin, end);
  // Past the last middle the drop goes to the end of this row. The same index also begins the next
  // row, and only the point tells them apart: with rows of 2 and 1, (40, 5) gives index 2 at (46,
  // 0), while (5, 30) gives index 2 at (0, 24).
  drop.Index = static_cast<int>(end);
  drop.X = last >= 0 ? rects[static_cast<size_t>(last)].Right() : 0;
  return drop;
}

void FitToolBarSize(const std::vector<TToolItem>& items, const TToolMetrics& metrics,
                    const std::vector<TWrapLayout>& layouts, TNTBStyle style, int extraWidth, int extraHeight,
                    bool sizeLocked, int& width, int& height) {
  if (sizeLocked) return;
  // The layouts measure the client area only, so the extra must come off before the search and go
  // back on after it. With no indent and an extra of 6, a request of 56 searches for 50, finds the
  // layout of 46 and becomes 52.
  width -= extraWidth;
  height -= extraHeight;
  ToolLayoutSize(items, metrics, layouts, style, width, height, false);
  width += extraWidth;
  height += extraHeight;
}

}  // namespace qm
