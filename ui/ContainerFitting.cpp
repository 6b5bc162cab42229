// Where a floating container settles after sizing.
#include "ui/ContainerFitting.h"

#include "platform/gui/FittingClient.h"

namespace qm {

QRect FitContainerRect(QRect start, QRect now, const TFittingClient& client) {
  const bool byHeight = now.height() != start.height() && now.width() == start.width();
  const QSize fitted = client.FitSize(now.size(), byHeight);
  if (!fitted.isValid() || fitted.isEmpty()) return now;
  // A dragged left (top) edge moved the left (top) side; the right (bottom) one stays.
  const int left = now.left() != start.left() ? now.left() + now.width() - fitted.width() : now.left();
  const int top = now.top() != start.top() ? now.top() + now.height() - fitted.height() : now.top();
  return QRect(QPoint(left, top), fitted);
}

}  // namespace qm
