// The auto-scroll's eleven pointer shapes, drawn by us: a ring at the hot spot with arrowheads
// towards each direction the view scrolls.
#pragma once

#include <QCursor>
#include <QImage>

#include "editor/control/AutoScrollMotion.h"

namespace qm {

// 32 x 32, hot spot in the middle; transparent where the screen shows through.
QImage AutoScrollCursorImage(TAutoScrollCursor cursor);
QCursor AutoScrollCursorShape(TAutoScrollCursor cursor);

}  // namespace qm
