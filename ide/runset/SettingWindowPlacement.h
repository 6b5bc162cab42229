// Where the run-settings and input-text windows open in the main window's MDI area.
#pragma once

#include <QMdiSubWindow>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace qm {

// Adds the window to the station's MDI area: at its stored place when the user keeps window
// places, filling the area when windows open maximised, else half the area but at least
// halfAtLeast. Then shows it and tells the station, which lists it once it has its MDI window.
void OpenInMDIArea(QWidget* window, const QRect& stored, QSize halfAtLeast);

// The MDI window the window sits in; null while it is not in the area.
inline QMdiSubWindow* MDIHostOf(const QWidget& window) { return qobject_cast<QMdiSubWindow*>(window.parentWidget()); }

}  // namespace qm
