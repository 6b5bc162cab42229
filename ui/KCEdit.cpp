/*
 * Turns key presses and releases into a shortcut value and paints it as text with a caret drawn by
 * the widget. The press and release handlers work out the key and the held modifiers and hand them
 * to Capture, which stops when read-only and otherwise goes through SetKey to store, repaint and
 * notify. Gaining the focus grabs the keyboard and starts the caret, and losing it ends both.
 */
#include "ui/KCEdit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/gui/Caret.h"
#include "ui/ShortCutText.h"

namespace qm {

namespace {

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
         key == Qt::Key_Meta;
}

// AltGr and Meta fall to the default, so for them HeldModifiers keeps the event's own flags.
Qt::KeyboardModifier ModifierOfKey(int key) {
  switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
  }
}

}  // namespace

TKCEdit::TKCEdit(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  blink_.setInterval(static_cast<int>(TCaret::SystemBlinkTime()));
  QObject::connect(&blink_, &QTimer::timeout, this, [this] {
    caretOn_ = !caretOn_;
    update(CaretRect());
  });
}

TKCEdit::~TKCEdit() {
  if (QWidget::keyboardGrabber() == this) releaseKeyboard();
}

void TKCEdit::SetKey(TShortCut key) {
  // An unchanged value ends here, so a key that repeats while held down does not call OnChange
  // again.
  if (key == key_) return;
  key_ = key;
  if (hasFocus()) RestartCaret();
  update();
  if (OnChange) OnChange();
}

QSize TKCEdit::sizeHint() const {
  QLineEdit edit;
  edit.setFont(font());
  return {edit.sizeHint().width(), edit.sizeHint().height()};
}

QPoint TKCEdit::TextOrigin() const {
  // Inside the edit's frame, the text centred in the height like a single-line edit's.
  const QFontMetrics metrics(font());
  return {kTextMargin, (height() - metrics.height()) / 2};
}

QRect TKCEdit::CaretRect() const {
  const QFontMetrics metrics(font());
  const QPoint origin = TextOrigin();
  // Measures the same string and font that paintEvent draws, so the two must change together; an
  // empty text puts the caret at x = 5.
  const int x = origin.x() + metrics.horizontalAdvance(QString::fromStdString(ShortCutToText(key_))) + 1;
  return {x, origin.y(), 1, metrics.height()};
}

// The key's own flag is added on press and removed on release, whatever the event reports: letting
// go of Shift while Ctrl is down leaves Ctrl alone.
Qt::KeyboardModifiers TKCEdit::HeldModifiers(const QKeyEvent& event) {
  Qt::KeyboardModifiers held = event.modifiers();
  const Qt::KeyboardModifier own = ModifierOfKey(event.key());
  if (event.type() == QEvent::KeyPress) held |= own;
  else held &= ~Qt::KeyboardModifiers(own);
  return held;
}

void TKCEdit::Capture(TVirtualKey key, Qt::KeyboardModifiers modifiers) {
  if (readOnly_) return;
  SetKey(MakeShortCut(key, modifiers));
}

bool TKCEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // No shortcut of the program acts while a key is being captured.
      event->accept();
      return true;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Shift+Tab arrives as Key_Backtab, so both are tested. The low byte of key_ is the key
      // without its modifiers.
      const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
      // Tab is captured until a key is; after that it moves the focus on.
      if (tab && (key_ & 0xFF) != 0) return QWidget::event(event);
      // Called directly because QWidget::event would use Tab to move the focus.
      keyPressEvent(key);
      return true;
    }
    default: return QWidget::event(event);
  }
}

void TKCEdit::keyPressEvent(QKeyEvent* event) {
  event->accept();
  const TVirtualKey key = IsModifierKey(event->key()) ? 0 : VirtualKeyOf(*event);
  // Kept for keyReleaseEvent: after Ctrl+A, letting go of Ctrl must not capture key 0 and wipe out
  // the A.
  lastKey_ = key;
  Capture(key, HeldModifiers(*event));
}

void TKCEdit::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  // After a real key the shortcut stays until the next press; with modifiers alone it follows them.
  if (lastKey_ != 0 || !IsModifierKey(event->key())) return;
  Capture(0, HeldModifiers(*event));
}

void TKCEdit::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Held while focused, so that the window manager's own keys come here as well.
  grabKeyboard();
  RestartCaret();
}

void TKCEdit::focusOutEvent(QFocusEvent* event) {
  if (QWidget::keyboardGrabber() == this) releaseKeyboard();
  blink_.stop();
  caretOn_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void TKCEdit::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (button == Qt::LeftButton || button == Qt::MiddleButton || button == Qt::RightButton)
    setFocus(Qt::MouseFocusReason);
  event->accept();
}

void TKCEdit::RestartCaret() {
  caretOn_ = true;
  // An interval of 0 leaves the timer stopped and the caret steadily on; a started timer would
  // fire on every pass of the event loop.
  if (blink_.interval() > 0) blink_.start();
  update();
}

void TKCEdit::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  const QFontMetrics metrics(font());
  const QPoint origin = TextOrigin();
  // drawText takes the baseline, so the ascent is added to the top of the text.
  painter.drawText(QPoint(origin.x(), origin.y() + metrics.ascent()), QString::fromStdString(ShortCutToText(key_)));
  if (CaretShown()) painter.fillRect(CaretRect(), palette().color(QPalette::Text));
}

}  // namespace qm
