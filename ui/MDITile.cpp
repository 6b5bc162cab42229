// Tiling of MDI children.
#include "ui/MDITile.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace qm {

std::vector<QRect> MDITileRects(const QRect& area, int count, TMDITileDirection direction) {
  std::vector<QRect> rects;
  if (count <= 0 || area.isEmpty()) return rects;
  const bool horizontal = direction == TMDITileDirection::Horizontal;
  // 64 bits wide, so that i * length in edge cannot overflow an int.
  const int64_t length = horizontal ? area.height() : area.width();
  // Edges at i * length / count: no gap, no overlap, whatever the division leaves.
  const auto edge = [&](int i) { return static_cast<int>(i * length / count); };
  for (int i = 0; i < count; ++i) {
    // Each window ends where the next begins: 100 pixels for 3 windows give edges 0, 33, 66 and
    // 100, so the sizes are 33, 33 and 34.
    const int from = edge(i);
    const int size = edge(i + 1) - from;
    rects.push_back(horizontal ? QRect(area.left(), area.top() + from, area.width(), size)
                               : QRect(area.left() + from, area.top(), size, area.height()));
  }
  return rects;
}

void TileMDIChildren(QMdiArea& area, TMDITileDirection direction) {
  QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::StackingOrder);
  // Stacking order lists the bottom window first; reversed, the topmost child gets the first
  // rectangle, at the top or left.
  std::reverse(children.begin(), children.end());
  children.removeIf([](const QMdiSubWindow* child) { return !child->isVisible() || child->isMinimized(); });
  const std::vector<QRect> rects =
      MDITileRects(area.viewport()->rect(), static_cast<int>(children.size()), direction);
  // With no child left after the filter there are no rectangles, and the loop does not run.
  for (size_t i = 0; i < rects.size(); ++i) {
    QMdiSubWindow* child = children[static_cast<qsizetype>(i)];
    if (child->isMaximized()) child->showNormal();
    child->setGeometry(rects[i]);
  }
}

}  // namespace qm
