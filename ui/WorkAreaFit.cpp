// Keeping windows where the user can reach them.
#include "ui/WorkAreaFit.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qm {

// Grows a client rectangle by the frame margins of a shown window, fits it into its screen's work
// area and takes the margins off again; with no screen the area is empty and the rectangle comes
// back unchanged.
QRect FittedInside(const QRect& rect, const QRect& area) {
  if (area.width() <= 0 || area.height() <= 0) return rect;
  const int width = std::clamp(rect.width(), 0, area.width());
  const int height = std::clamp(rect.height(), 0, area.height());
  // The width is cut first, as std::clamp needs a lower bound not above the upper. QRect's right()
  // is left + width - 1, hence the + 1: in an area from 0 to 1919, a 300 wide rectangle at 1800
  // moves to 1620.
  const int left = std::clamp(rect.left(), area.left(), area.right() + 1 - width);
  const int top = std::clamp(rect.top(), area.top(), area.bottom() + 1 - height);
  return QRect(left, top, width, height);
}

QRect WorkAreaFor(const QRect& rect) {
  const QScreen* best = QGuiApplication::primaryScreen();
  int64_t bestOverlap = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect overlap = screen->geometry().intersected(rect);
    const int64_t size = overlap.isEmpty() ? 0 : int64_t{overlap.width()} * overlap.height();
    // Strictly greater: a tie keeps the earlier screen, and no overlap keeps the primary.
    if (size > bestOverlap) {
      bestOverlap = size;
      best = screen;
    }
  }
  return best ? best->availableGeometry() : QRect();
}

QMargins KnownFrameMargins() {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame == client || !frame.contains(client)) continue;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  }
  return QMargins();
}

QRect KeptOnWorkArea(const QRect& client) {
  const QMargins frame = KnownFrameMargins();
  const QRect area = WorkAreaFor(client);
  return FittedInside(client + frame, area) - frame;
}

}  // namespace qm
