// Cascading of MDI children, our own: each window keeps a usable size, staggered by one
// caption height so that every caption shows.
#pragma once

#include <vector>

#include <QRect>

class QMdiArea;

namespace qm {

// The rectangles of count windows over the area, the bottom one first. The windows step right
// and down by step; every window is the area less as many steps as fit in a third of its
// height, and the stagger starts over at the top left once those are used.
std::vector<QRect> MDICascadeRects(const QRect& area, int count, int step);

// Cascades the area's children that are shown and not minimised over its viewport, keeping
// their stacking order (the active window ends last, at the front); a maximised child is
// restored first.
void CascadeMDIChildren(QMdiArea& area);

}  // namespace qm
