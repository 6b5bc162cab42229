// The mark where dragged text would land.
#include "editor/window/DropCaret.h"

#include <QPainter>

namespace qm {

// Derives the mark's visibility from a show count and a place: ShowMark, HideMark and Place change
// that state and leave it to Update to move, show or hide the widget.
TDropCaret::TDropCaret(QWidget* pane) : QWidget(pane) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void TDropCaret::ShowMark() {
  ++showCount_;
  Update();
}

void TDropCaret::HideMark() {
  // A surplus HideMark is ignored, since a count below 0 would swallow the next ShowMark.
  if (showCount_ > 0) --showCount_;
  Update();
}

void TDropCaret::Place(QPoint point, int32_t rowHeight, const QRect& area) {
  if (point == point_ && rowHeight == rowHeight_ && area == area_) return;
  point_ = point;
  rowHeight_ = rowHeight;
  area_ = area;
  Update();
}

void TDropCaret::Update() {
  // The bottom is exclusive: top 0 and height 100 admit y 99 but not 100.
  const bool inside = rowHeight_ > 0 && point_.x() >= area_.left() && point_.y() >= area_.top() &&
                      point_.y() < area_.top() + area_.height();
  if (showCount_ > 0 && inside) {
    setGeometry(point_.x(), point_.y(), kWidth, rowHeight_);
    show();
    raise();
  } else {
    hide();
  }
}

void TDropCaret::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

}  // namespace qm
