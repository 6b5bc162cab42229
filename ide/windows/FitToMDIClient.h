// Makes a new MDI child fill the main window's MDI client area when the user wants windows at
// full size.
#pragma once

class QWidget;

namespace qm {

class TEnvironmentOption;

// With MaxSizeWindow set, the child (or the MDI subwindow that holds it) goes to 0,0 with the
// size of the client area of the main window. Nothing happens without a main window that is an
// MDI frame.
void FitToMDIClient(QWidget& form, const TEnvironmentOption& option);

}  // namespace qm
