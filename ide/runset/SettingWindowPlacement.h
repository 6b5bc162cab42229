// Where the run-settings and input-text windows open in the main window's MDI area.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace qm {

// Adds the window to the station's MDI area: at its stored place when the user keeps window
// places, filling the area when windows open maximised, else half the area but at least
// halfAtLeast. Then shows it and tells the station, which lists it once it has its MDI window.
void OpenInMDIArea(QWidget* window, const QRect& stored, QSize halfAtLeast);

}  // namespace qm
