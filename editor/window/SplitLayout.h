// Where the split window puts its panes, scroll bars, skip buttons and separators: up to
// four cells in a 2 x 2 grid (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
#pragma once

#include <array>

#include <QRect>
#include <QSize>

namespace qm {

struct TSplitOptions {
  QSize client;
  bool ctl3D = true;
  bool singleBorder = true;
  bool flat = false;
  bool showHorzScrollBar = true;
  bool showVertScrollBar = true;
  bool showHorzSeparater = false;
  bool showVertSeparater = false;
  bool showHorzSkipButton = false;
  bool showVertSkipButton = false;
  int horzSeparation = 0;  // width of the left column; 0: no left/right split
  int vertSeparation = 0;  // height of the top row; 0: no top/bottom split
  int minPaneWidth = 0;
  int minPaneHeight = 0;
  int separaterWidth = 7;
  int vertBarWidth = 16;
  int horzBarHeight = 16;
};

// A control that is not shown has an empty rectangle.
struct TSplitCell {
  bool shown = false;
  bool hasHorzBar = false;
  bool hasVertBar = false;
  QRect cell;
  QRect pane;
  QRect horzBar;
  QRect vertBar;
  QRect leftButton;
  QRect rightButton;
  QRect upButton;
  QRect downButton;
  // The square where the two bars meet, or empty.
  QRect corner;
};

struct TSplitLayout {
  std::array<TSplitCell, 4> cells;
  // A and B move the left/right separation, C and D the top/bottom one; empty when absent.
  QRect a, b, c, d;
  // 0-3: one pane with no, a left/right, a top/bottom or both handles; 4/5: left/right split
  // without or with a top/bottom handle; 6/7: top/bottom split without or with a left/right
  // handle; 8: split both ways.
  int layoutCase = 0;
  int border = 0;
};

// Width of the frame around the whole window: 2 for a sunken single border, 1 when flat.
int SplitBorder(const TSplitOptions& options);
TSplitLayout LayOutSplit(const TSplitOptions& options);

// Where a separator dragged to the mouse coordinate lies: centred on it and kept inside the
// client area less its border.
int SeparatorDragPosition(int mouse, int clientSize, int separaterWidth, int border);

}  // namespace qm
