// Where a floating container settles after the window manager has sized it: the size its
// control fits in (by height when only the height changed, else by width), with the edges
// opposite the dragged ones kept where they were.
#pragma once

#include <QRect>

namespace qm {

class TFittingClient;

// start: the container before sizing; now: as the window manager left it (both the client
// area on the screen).
QRect FitContainerRect(QRect start, QRect now, const TFittingClient& client);

}  // namespace qm
