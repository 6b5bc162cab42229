// Pointer shapes by the class library's numbers, and shapes of our own drawing.
#include "platform/gui/Cursors.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

#include <map>

namespace qm {

namespace {

// Resolves cursor numbers to Qt cursors and sets them on widgets. CursorOf tries StandardShape
// first, then the map that SetCustomCursor fills, and falls back to the arrow. The map is shared
// by the whole process and is emptied when the application object is destroyed.
std::map<TCursor, QCursor>& CustomCursors() {
  static std::map<TCursor, QCursor> cursors;
  static bool watching = false;
  // Without an application there is nothing to connect to yet, so a later call tries again.
  if (!watching && QCoreApplication::instance()) {
    // Pixmaps must go while the application that made them still exists.
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { cursors.clear(); });
    watching = true;
  }
  return cursors;
}

// Leaves shape unset when it returns false, so callers must test the result first.
bool StandardShape(TCursor id, Qt::CursorShape& shape) {
  switch (id) {
    case crDefault:
    case crArrow: shape = Qt::ArrowCursor; return true;
    case crNone: shape = Qt::BlankCursor; return true;
    case crCross: shape = Qt::CrossCursor; return true;
    case crIBeam: shape = Qt::IBeamCursor; return true;
    case crSizeNESW: shape = Qt::SizeBDiagCursor; return true;
    case crSizeNS: shape = Qt::SizeVerCursor; return true;
    case crSizeNWSE: shape = Qt::SizeFDiagCursor; return true;
    case crSizeWE: shape = Qt::SizeHorCursor; return true;
    case crUpArrow: shape = Qt::UpArrowCursor; return true;
    case crHourGlass:
    case crSQLWait: shape = Qt::WaitCursor; return true;
    case crDrag: shape = Qt::DragMoveCursor; return true;
    case crMultiDrag: shape = Qt::DragCopyCursor; return true;
    case crNoDrop:
    case crNo: shape = Qt::ForbiddenCursor; return true;
    case crHSplit: shape = Qt::SplitHCursor; return true;
    case crVSplit: shape = Qt::SplitVCursor; return true;
    case crAppStart: shape = Qt::BusyCursor; return true;
    case crHelp: shape = Qt::WhatsThisCursor; return true;
    case crHandPoint: shape = Qt::PointingHandCursor; return true;
    case crSizeAll: shape = Qt::SizeAllCursor; return true;
    default: return false;
  }
}

}  // namespace

QCursor CursorOf(TCursor id) {
  Qt::CursorShape shape;
  if (StandardShape(id, shape)) return QCursor(shape);
  if (auto found = CustomCursors().find(id); found != CustomCursors().end()) return found->second;
  return QCursor(Qt::ArrowCursor);
}

void SetCustomCursor(TCursor id, const QCursor& cursor) {
  // Standard numbers are zero or negative, so a registered shape cannot hide one. Registering a
  // number again replaces its shape, but widgets already given the old one keep it.
  if (id > 0) CustomCursors()[id] = cursor;
}

QCursor MakeCursor(const QImage& image, QPoint hotSpot) {
  return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}

void ApplyCursor(QWidget* widget, TCursor id) {
  if (!widget) return;
  // CursorOf(crDefault) would give a fixed arrow and so hide the parent's shape.
  if (id == crDefault)
    widget->unsetCursor();
  else
    widget->setCursor(CursorOf(id));
}

}  // namespace qm
