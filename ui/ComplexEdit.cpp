// The container's layout around its inner edit.
#include "ui/ComplexEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"

namespace qm {

TComplexEdit::TComplexEdit(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The attribute stops Qt from erasing the background first, so paintEvent has to cover the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(100, height());
}

void TComplexEdit::InstallEdit(QLineEdit* edit) {
  edit_ = edit;
  edit_->setParent(this);
  edit_->setFrame(borderStyle_ == TEditBorderStyle::bsSingle);
  setFocusProxy(edit_);
  // Reparenting hides a widget, so the edit has to be shown again explicitly.
  edit_->show();
  Relayout();
}

void TComplexEdit::SetBorderStyle(TEditBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The frame changes before the layout because the edit's size hint, and with it AutoHeight,
  // depends on the frame.
  if (edit_) edit_->setFrame(style == TEditBorderStyle::bsSingle);
  Relayout();
}

void TComplexEdit::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  Relayout();
}

void TComplexEdit::GetMargins(int& left, int& top, int& right, int& bottom) const {
  left = top = right = bottom = 0;
}

int TComplexEdit::AutoHeight() const {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetMargins(left, top, right, bottom);
  return (edit_ ? edit_->sizeHint().height() : 0) + top + bottom;
}

QSize TComplexEdit::sizeHint() const { return QSize(100, AutoHeight()); }

QSize TComplexEdit::minimumSizeHint() const {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetMargins(left, top, right, bottom);
  return QSize(left + right + 8, AutoHeight());
}

void TComplexEdit::FitHeight() {
  if (!autoSize_ || !edit_) return;
  const int want = AutoHeight();
  // The vertical policy is Fixed, so a parent layout takes the height from sizeHint and must hear
  // that it may have changed.
  updateGeometry();
  // This test ends the recursion: resize can bring a resizeEvent and so another Relayout, which
  // then finds the wanted height in place.
  if (height() != want) resize(width(), want);
}

void TComplexEdit::Relayout() {
  FitHeight();
  if (edit_) {
    int left = 0, top = 0, right = 0, bottom = 0;
    GetMargins(left, top, right, bottom);
    // Both corners are inclusive, hence the -1: a width of 100 with a right margin of 20 puts the
    // right corner at 79, so the edit is 80 wide.
    edit_->setGeometry(QRect(QPoint(left, top), QPoint(width() - 1 - right, height() - 1 - bottom)));
  }
  update();
}

void TComplexEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.FillRect(rect(), clBtnFace);
}

void TComplexEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TComplexEdit::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The edit's size hint follows its font and style.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Relayout();
}

}  // namespace qm
