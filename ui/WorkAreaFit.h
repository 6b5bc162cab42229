// Keeping windows where the user can reach them: inside a screen's work area (or an MDI
// client), caption included, never larger than the room they are given.
#pragma once

#include <QMargins>
#include <QRect>

namespace qm {

// The rectangle shrunk to the area's size where it is larger, then moved the least distance
// that puts it wholly inside. An empty area leaves it as it is.
QRect FittedInside(const QRect& rect, const QRect& area);

// The work area of the screen the rectangle overlaps most, else of the primary screen.
QRect WorkAreaFor(const QRect& rect);

// The window manager's frame around a top-level window (caption on top), as one of our shown
// windows has it; none where no window has a frame yet.
QMargins KnownFrameMargins();

// A top-level window's client rectangle moved and shrunk so that it and its frame lie inside
// the work area of its screen: its caption stays within reach.
QRect KeptOnWorkArea(const QRect& client);

}  // namespace qm
