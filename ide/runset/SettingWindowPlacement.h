// Where the run-settings and input-text windows open in the main window's MDI area, and how
// they leave it.
#pragma once

#include <QMdiSubWindow>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "platform/gui/Form.h"

namespace qm {

// Adds the window to the station's MDI area: at its stored place when the user keeps window
// places, filling the area when windows open maximised, else half the area but at least
// halfAtLeast. Then shows it and tells the station, which lists it once it has its MDI window.
void OpenInMDIArea(QWidget* window, const QRect& stored, QSize halfAtLeast);

// The MDI window the window sits in; null while it is not in the area.
inline QMdiSubWindow* MDIHostOf(const QWidget& window) { return qobject_cast<QMdiSubWindow*>(window.parentWidget()); }

// The close of such a window frees it with its MDI window, whichever of the two was closed. The
// close is granted, so that a walk closing every window goes on to the next.
void FreeWithMDIHost(QWidget& window, TCloseAction& action);

}  // namespace qm
