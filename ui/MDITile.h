// Tiling of MDI children, our own: Qt's tiling is a grid, the frame's commands tile in one
// direction.
#pragma once

#include <cstdint>
#include <vector>

#include <QRect>

class QMdiArea;

namespace qm {

// Horizontal stacks the windows top to bottom, each the full width; vertical puts them side by
// side, each the full height.
enum class TMDITileDirection : uint8_t { Horizontal, Vertical };

// The rectangles of count windows over the area, first to last; together they cover it
// exactly (the rounding goes to the later windows).
std::vector<QRect> MDITileRects(const QRect& area, int count, TMDITileDirection direction);

// Tiles the area's children that are shown and not minimised, the topmost first, over its
// viewport; a maximised child is restored first.
void TileMDIChildren(QMdiArea& area, TMDITileDirection direction);

}  // namespace qm
