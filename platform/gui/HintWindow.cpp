// The plain hint window: a frameless tool-tip window with the caption as its text.
#include "platform/gui/HintWindow.h"

#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

namespace qm {

// Measures, places and paints a hint's text. A caller takes a size from CalcHintRect, moves that
// rectangle to its screen point and hands it to ActivateHint, which stores the caption that
// paintEvent later draws.
THintWindow::THintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setPalette(QToolTip::palette());
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setAutoFillBackground(true);
}

QRect THintWindow::CalcHintRect(int maxWidth, const QString& hint) {
  // The zero height sets no limit: wrapped lines extend the result downwards.
  const QRect text = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap, hint);
  return QRect(0, 0, text.width(), text.height());
}

void THintWindow::ActivateHint(QRect rect, const QString& hint) {
  // Raised before SetCaption, so that CaptionChanged leaves the size to rect.
  activating_ = true;
  SetCaption(hint);
  setGeometry(rect);
  show();
  activating_ = false;
}

void THintWindow::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  CaptionChanged();
}

void THintWindow::CaptionChanged() {
  if (activating_) return;
  // Measured without a width limit, so nothing wraps here, unlike in CalcHintRect.
  const QRect text = fontMetrics().boundingRect(caption_);
  resize(text.width(), text.height());
}

}  // namespace qm

namespace qm {

void THintWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Wraps with the flag CalcHintRect measured with, so lines break alike at equal width.
  painter.drawText(rect(), Qt::TextWordWrap, caption_);
}

}  // namespace qm
