// Makes a new MDI child fill the main window's MDI client area when the user wants windows at
// full size, or keeps it within that area.
#pragma once

class QSize;
class QWidget;

namespace qm {

class TEnvironmentOption;

// With MaxSizeWindow set, the child (or the MDI subwindow that holds it) goes to 0,0 with the
// size of the client area of the main window. Nothing happens without a main window that is an
// MDI frame.
void FitToMDIClient(QWidget& form, const TEnvironmentOption& option);

// Moves an MDI subwindow left and up as far as needed, and shrinks it to the area where it is
// larger, to lie within an area of that size: the area places a new window while it is still
// small, and grown afterwards it could reach past the area's edge, its title buttons out of reach.
void KeepInsideMDIArea(QWidget& host, const QSize& area);

}  // namespace qm
