// The split window's geometry: cells, bars, buttons and separators for each layout case.
#include "editor/window/SplitLayout.h"

#include <algorithm>

namespace qm {

namespace {

// Without the 3D look, a single border costs each pane one pixel per side. With it, SplitBorder
// reserves a frame around the whole window instead, so the two never apply together.
bool PaneInset(const TSplitOptions& o) { return !o.ctl3D && o.singleBorder; }
// A bar is dropped when the cell is thinner than the bar itself. The horizontal bar takes up
// height and the vertical one width, hence the crossed tests.
bool HasHorzBar(const TSplitOptions& o, int cellHeight) { return o.showHorzScrollBar && cellHeight >= o.horzBarHeight; }
bool HasVertBar(const TSplitOptions& o, int cellWidth) { return o.showVertScrollBar && cellWidth >= o.vertBarWidth; }

// The pane's size in a cell of this size; negative when the cell cannot hold one.
QSize PaneSize(const TSplitOptions& o, int cellWidth, int cellHeight) {
  int width = cellWidth - (HasVertBar(o, cellWidth) ? o.vertBarWidth : 0);
  int height = cellHeight - (HasHorzBar(o, cellHeight) ? o.horzBarHeight : 0);
  if (PaneInset(o)) {
    width -= 2;
    height -= 2;
  }
  return QSize(width, height);
}

// Cuts a skip button from each end of a bar: as long as the bar is thick, or a quarter of a
// bar shorter than four thicknesses.
void CutButtons(QRect& bar, QRect& first, QRect& last, Qt::Orientation orientation) {
  const bool horizontal = orientation == Qt::Horizontal;
  const int length = horizontal ? bar.width() : bar.height();
  const int thickness = horizontal ? bar.height() : bar.width();
  // With a thickness of 16, a bar of 100 gives two buttons of 16 and keeps 68; a bar of 40 is
  // under 64, so it gives two of 10 and keeps 20.
  const int button = length < 4 * thickness ? length / 4 : thickness;
  if (horizontal) {
    first = QRect(bar.x(), bar.y(), button, thickness);
    last = QRect(bar.x() + length - button, bar.y(), button, thickness);
    // The bar is overwritten last, because both buttons are placed from its original origin.
    bar = QRect(bar.x() + button, bar.y(), length - 2 * button, thickness);
  } else {
    first = QRect(bar.x(), bar.y(), thickness, button);
    last = QRect(bar.x(), bar.y() + length - button, thickness, button);
    bar = QRect(bar.x(), bar.y() + button, thickness, length - 2 * button);
  }
}

// roomLeft/roomTop: the cell leaves a handle square at the start of its horizontal/vertical bar.
TSplitCell LayOutCell(const TSplitOptions& o, int x, int y, int width, int height, bool roomLeft, bool roomTop) {
  width = std::max(0, width);
  height = std::max(0, height);
  TSplitCell cell;
  cell.shown = true;
  cell.cell = QRect(x, y, width, height);
  cell.hasHorzBar = HasHorzBar(o, height);
  cell.hasVertBar = HasVertBar(o, width);
  const int bw = cell.hasVertBar ? o.vertBarWidth : 0;
  const int bh = cell.hasHorzBar ? o.horzBarHeight : 0;
  const int s = o.separaterWidth;
  if (cell.hasHorzBar) {
    const int left = x + (roomLeft ? s : 0);
    // The horizontal bar stops where the vertical one begins, leaving the corner free. A cell 100
    // wide with a 16 wide vertical bar and a 7 wide handle square gets a bar of 77 that starts 7
    // in.
    cell.horzBar = QRect(left, y + height - bh, std::max(0, x + width - bw - left), bh);
    if (o.showHorzSkipButton) CutButtons(cell.horzBar, cell.leftButton, cell.rightButton, Qt::Horizontal);
  }
  if (cell.hasVertBar) {
    const int top = y + (roomTop ? s : 0);
    cell.vertBar = QRect(x + width - bw, top, bw, std::max(0, y + height - bh - top));
    if (o.showVertSkipButton) CutButtons(cell.vertBar, cell.upButton, cell.downButton, Qt::Vertical);
  }
  if (cell.hasHorzBar && cell.hasVertBar) cell.corner = QRect(x + width - bw, y + height - bh, bw, bh);
  cell.pane = QRect(x, y, width - bw, height - bh);
  if (PaneInset(o)) cell.pane.adjust(1, 1, -1, -1);
  // The bars and the inset can take more than the cell has, so a negative size becomes zero here.
  // PaneSize leaves it negative, which still fails the minimum tests.
  cell.pane.setSize(cell.pane.size().expandedTo(QSize(0, 0)));
  return cell;
}

}  // namespace

int SplitBorder(const TSplitOptions& o) {
  if (!o.ctl3D || !o.singleBorder) return 0;
  return o.flat ? 1 : 2;
}

TSplitLayout LayOutSplit(const TSplitOptions& o) {
  TSplitLayout layout;
  const int b = SplitBorder(o);
  layout.border = b;
  const int w = std::max(0, o.client.width() - 2 * b);
  const int h = std::max(0, o.client.height() - 2 * b);
  const int s = o.separaterWidth;
  const int bw = o.vertBarWidth;
  const int bh = o.horzBarHeight;
  // Unsplit, the handle sits in the scroll bar's own strip, so it needs that bar to be shown as
  // well as the separator option.
  const bool lrHandle = o.showHorzSeparater && o.showHorzScrollBar;
  const bool tbHandle = o.showVertSeparater && o.showVertScrollBar;
  const QSize first = PaneSize(o, o.horzSeparation, o.vertSeparation);
  // The split is dropped when the left pane would be below its minimum, judged by the requested
  // separation before any correction below. The top pane is judged likewise.
  const bool lr = lrHandle && o.horzSeparation != 0 && first.width() >= o.minPaneWidth;
  const bool tb = tbHandle && o.vertSeparation != 0 && first.height() >= o.minPaneHeight;
  auto& cells = layout.cells;

  // A right column or bottom row too small for its pane gives way to the left or top one.
  int hs = o.horzSeparation;
  int vs = o.vertSeparation;
  // With w 400, s 7, a minimum of 50 and a separation of 380, the right column would get 13, so hs
  // becomes 393 and that column shrinks to zero width. The split itself stays, and its separator
  // lies at the far edge. A separation wider than the window is pulled back in the same way.
  if (lr && PaneSize(o, w - hs - s, h).width() < o.minPaneWidth) hs = std::max(0, w - s);
  if (tb && PaneSize(o, w, h - vs - s).height() < o.minPaneHeight) vs = std::max(0, h - s);
  const int x = b + hs + s;
  const int y = b + vs + s;

  if (!lr && !tb) {
    // The bottom-right cell is in use in every case. A top/bottom split adds cell 1 above it, and
    // a left/right split adds cell 2 beside it.
    cells[3] = LayOutCell(o, b, b, w, h, lrHandle, tbHandle);
    if (lrHandle) layout.a = layout.b = QRect(b, b + h - bh, s, bh);
    if (tbHandle) layout.c = layout.d = QRect(b + w - bw, b, bw, s);
    layout.layoutCase = (lrHandle ? 1 : 0) + (tbHandle ? 2 : 0);
  } else if (tb && !lr) {
    cells[1] = LayOutCell(o, b, b, w, vs, lrHandle, false);
    cells[3] = LayOutCell(o, b, y, w, h - vs - s, lrHandle, false);
    if (lrHandle) {
      // Each row has its own horizontal bar, so the left/right handle appears twice, once at the
      // start of each. The separator that really divides the window is a single strip, shared by c
      // and d.
      layout.a = QRect(b, b + vs - bh, s, bh);
      layout.b = QRect(b, b + h - bh, s, bh);
    }
    layout.c = layout.d = QRect(b, y - s, w, s);
    layout.layoutCase = lrHandle ? 7 : 6;
  } else if (lr && !tb) {
    cells[2] = LayOutCell(o, b, b, hs, h, false, tbHandle);
    cells[3] = LayOutCell(o, x, b, w - hs - s, h, false, tbHandle);
    layout.a = layout.b = QRect(x - s, b, s, h);
    if (tbHandle) {
      layout.c = QRect(b + hs - bw, b, bw, s);
      layout.d = QRect(b + w - bw, b, bw, s);
    }
    layout.layoutCase = tbHandle ? 5 : 4;
  } else {
    cells[0] = LayOutCell(o, b, b, hs, vs, false, false);
    cells[1] = LayOutCell(o, x, b, w - hs - s, vs, false, false);
    cells[2] = LayOutCell(o, b, y, hs, h - vs - s, false, false);
    cells[3] = LayOutCell(o, x, y, w - hs - s, h - vs - s, false, false);
    // Both strips run the full length of the window and overlap in a square of side s where they
    // cross.
    layout.a = layout.b = QRect(x - s, b, s, h);
    layout.c = layout.d = QRect(b, y - s, w, s);
    layout.layoutCase = 8;
  }
  return layout;
}

int SeparatorDragPosition(int mouse, int clientSize, int separaterWidth, int border) {
  // The lower bound of border keeps the clamp's limits in order when the client area is too small
  // for the separator; std::clamp is undefined otherwise. With client 200, width 7 and border 2,
  // mouse 100 gives 97, and mouse 199 gives 191.
  const int last = std::max(border, clientSize - border - separaterWidth);
  return std::clamp(mouse - separaterWidth / 2, border, last);
}

}  // namespace qm
