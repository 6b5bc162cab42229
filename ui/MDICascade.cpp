// Cascading of MDI children.
#include "ui/MDICascade.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace qm {

std::vector<QRect> MDICascadeRects(const QRect& area, int count, int step) {
  std::vector<QRect> rects;
  if (count <= 0 || area.isEmpty()) return rects;
  // A step of 0 would divide by zero below.
  step = std::max(step, 1);
  // With a height of 600 and a step of 25 this is 600 / 75 = 8 steps, so each window is 200
  // smaller both ways. Offsets run from 0 to 200 over nine windows, and the tenth starts at 0
  // again.
  const int steps = area.height() / (3 * step);
  const QSize size(std::max(area.width() - steps * step, 1), std::max(area.height() - steps * step, 1));
  for (int i = 0; i < count; ++i) {
    const int offset = step * (i % (steps + 1));
    rects.emplace_back(area.topLeft() + QPoint(offset, offset), size);
  }
  return rects;
}

void CascadeMDIChildren(QMdiArea& area) {
  // Stacking order lists the bottom window first, so the front one gets the last rectangle and
  // overlaps the others correctly.
  QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::StackingOrder);
  children.removeIf([](const QMdiSubWindow* child) { return !child->isVisible() || child->isMinimized(); });
  if (children.isEmpty()) return;
  // One caption and the frame's edge under it.
  QStyleOptionTitleBar option;
  option.initFrom(children.front());
  const QStyle* style = children.front()->style();
  const int step = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, children.front()) +
                   style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, children.front());
  const std::vector<QRect> rects = MDICascadeRects(area.viewport()->rect(), static_cast<int>(children.size()), step);
  for (size_t i = 0; i < rects.size(); ++i) {
    QMdiSubWindow* child = children[static_cast<qsizetype>(i)];
    // Restored before the geometry is set, so that the rectangle applies to the normal window.
    if (child->isMaximized()) child->showNormal();
    child->setGeometry(rects[i]);
  }
}

}  // namespace qm
