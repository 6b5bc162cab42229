// Where the IDE's file dialogs open: centred across the main window's screen, a third of the way
// down, whatever window opened them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace qm {

// The screen under the centre of the application's main form, the form's own screen when its
// centre is on none, the primary screen without a main form.
QScreen* MainFormScreen();

// The top-left corner of a window of the given frame size on the screen rectangle. The divisions
// truncate toward zero, so a window larger than the screen sticks out evenly past its left edge.
QPoint ThirdDownPosition(const QRect& screen, const QSize& frame);

}  // namespace qm
