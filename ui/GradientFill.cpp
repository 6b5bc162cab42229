#include "ui/GradientFill.h"

#include <QLinearGradient>
#include <QPainter>

namespace qm {

namespace {

void LinearGradientFill(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, bool vertical) {
  if (rect.isEmpty()) return;
  const QPointF start = rect.topLeft();
  // The last pixel row or column gets the end colour.
  const QPointF end = vertical ? QPointF(rect.left(), rect.bottom()) : QPointF(rect.right(), rect.top());
  QLinearGradient gradient(start, end);
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  painter.fillRect(rect, gradient);
}

}  // namespace

const TGradientFillProc GradientFillProc = &LinearGradientFill;

}  // namespace qm
