// A widget's rectangle in screen coordinates, for hit tests against the global pointer.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace qm {

inline QRect ScreenRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

}  // namespace qm
