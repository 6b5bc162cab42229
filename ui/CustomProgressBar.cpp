/*
 * Keeps the range, position and look of a progress bar and decides when it is laid out or painted
 * again. Setters ignore an unchanged value; those for range and position repaint only if
 * DrawnState differs, while those for border, margin and direction go through Relayout.
 * Descendants supply the layout, the drawing and DrawnState.
 */
#include "ui/CustomProgressBar.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/gui/Canvas.h"

namespace qm {

namespace {

constexpr QSize kMadeSize(150, 18);

}  // namespace

TCustomProgressBar::TCustomProgressBar(QWidget* parent) : QWidget(parent) {
  // Qt then erases nothing beforehand, so paintEvent must cover the whole widget, which its first
  // fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kMadeSize);
}

QSize TCustomProgressBar::sizeHint() const { return kMadeSize; }

// DrawnState is taken before any field changes. The maximum is raised before the clamp, since
// std::clamp needs its low bound not above the high one: with 0 to 100 at 50, SetMin(120) makes
// all three 120.
void TCustomProgressBar::SetMin(int32_t value) {
  if (value == min_) return;
  const int64_t before = DrawnState();
  min_ = value;
  if (max_ < min_) max_ = min_;
  position_ = std::clamp(position_, min_, max_);
  PositionChanged(before);
}

void TCustomProgressBar::SetMax(int32_t value) {
  if (value == max_) return;
  const int64_t before = DrawnState();
  max_ = value;
  if (min_ > max_) min_ = max_;
  position_ = std::clamp(position_, min_, max_);
  PositionChanged(before);
}

void TCustomProgressBar::SetPosition(int32_t value) {
  // Clamped before the comparison, so 150 sent to a full 0 to 100 bar returns early.
  value = std::clamp(value, min_, max_);
  if (value == position_) return;
  const int64_t before = DrawnState();
  position_ = value;
  PositionChanged(before);
}

void TCustomProgressBar::PositionChanged(int64_t stateBefore) {
  // Positions that show alike cost no paint; the paints asked for are merged by the toolkit.
  if (DrawnState() != stateBefore) update();
}

void TCustomProgressBar::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  Relayout();
}

void TCustomProgressBar::SetNarrowBorder(bool narrow) {
  if (narrow == narrowBorder_) return;
  narrowBorder_ = narrow;
  Relayout();
}

void TCustomProgressBar::SetMargin(int32_t margin) {
  margin = std::max(margin, 0);
  if (margin == margin_) return;
  margin_ = margin;
  Relayout();
}

void TCustomProgressBar::SetOrientation(TProgressBarOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  Relayout();
}

void TCustomProgressBar::SetReversed(bool reversed) {
  if (reversed == reversed_) return;
  reversed_ = reversed;
  Relayout();
}

void TCustomProgressBar::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  update();
}

// Margin is not taken off here. At 150 by 18 a narrow border leaves 148 by 16, a wide one 146 by
// 14.
QRect TCustomProgressBar::ClientRect() const {
  if (borderStyle_ == TBorderStyle::None) return rect();
  const int edge = narrowBorder_ ? 1 : 2;
  return rect().adjusted(edge, edge, -edge, -edge);
}

void TCustomProgressBar::Relayout() {
  UpdateLayout();
  update();
}

void TCustomProgressBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No update call is needed, as Qt repaints a resized widget itself.
  UpdateLayout();
}

void TCustomProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.FillRect(rect(), color_);
  if (borderStyle_ == TBorderStyle::Single)
    canvas.DrawEdge(rect(), narrowBorder_ ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  DrawBar(canvas);
}

}  // namespace qm
