// The caret of a pane, drawn by inversion and blinking on its own timer.
#include "platform/gui/Caret.h"

#include <QApplication>

#include "platform/gui/Canvas.h"
#include "platform/gui/Message.h"
#include "platform/gui/Pane.h"
#include "platform/gui/WindowTimer.h"

namespace qm {

namespace {
// Shows a caret by inverting its rectangle in the pane's image, so drawing and erasing are one
// operation and drawn_ tells which comes next. A change of shape or place first erases with the
// old rectangle, since the new one would miss the inverted pixels. Timer messages reach event,
// which toggles the caret while it is created and its show count is above 0.
constexpr uint32_t kBlinkTimer = 1;
}

uint32_t TCaret::SystemBlinkTime() {
  const int period = QApplication::cursorFlashTime();
  // The flash period covers on and off, so 1000 gives 500; a period of 0 or less means no
  // blinking.
  return period > 0 ? static_cast<uint32_t>(period / 2) : 0;
}

TCaret::TCaret(TPane& pane) : pane_(pane), blinkTime_(SystemBlinkTime()) {}

TCaret::~TCaret() {
  if (drawn_) Invert();
}

void TCaret::Create(int width, int height) {
  // The show count survives, so a caret already shown appears in its new shape at once.
  const bool wasVisible = showCount_ > 0;
  if (drawn_) Invert();
  rect_.setSize(QSize(width, height));
  created_ = true;
  if (wasVisible) {
    Invert();
    RestartBlink();
  }
}

void TCaret::Destroy() {
  if (drawn_) Invert();
  KillTimer(this, kBlinkTimer);
  showCount_ = 0;
  created_ = false;
}

void TCaret::Show() {
  // Hide can take the count below 0: after one Hide at 0, two calls to Show are needed.
  if (++showCount_ != 1 || !created_) return;
  Invert();
  RestartBlink();
}

void TCaret::Hide() {
  if (--showCount_ != 0) return;
  if (drawn_) Invert();
  KillTimer(this, kBlinkTimer);
}

void TCaret::SetPos(int x, int y) {
  if (rect_.topLeft() == QPoint(x, y)) return;
  // A shown caret in its off phase is also redrawn, so it stays visible while it moves.
  const bool redraw = drawn_ || (showCount_ > 0 && created_);
  if (drawn_) Invert();
  rect_.moveTo(x, y);
  if (redraw) {
    Invert();
    RestartBlink();
  }
}

void TCaret::SetBlinkTime(uint32_t milliseconds) {
  if (blinkTime_ == milliseconds) return;
  blinkTime_ = milliseconds;
  if (showCount_ > 0 && created_) {
    if (!drawn_) Invert();
    RestartBlink();
  }
}

void TCaret::RestartBlink() {
  if (blinkTime_ > 0)
    SetTimer(this, kBlinkTimer, blinkTime_);
  else
    KillTimer(this, kBlinkTimer);
}

void TCaret::Invert() {
  // The flag flips even when nothing can be painted, so the blink keeps its phase.
  drawn_ = !drawn_;
  // A pane whose image could not be had shows no caret rather than failing in a timer.
  if (rect_.isEmpty() || pane_.Image().isNull()) return;
  TCanvas canvas(pane_.Image());
  canvas.InvertRect(rect_);
  pane_.update(rect_);
}

bool TCaret::event(QEvent* event) {
  const TMessage* message = MessageOf(event);
  if (!message) return QObject::event(event);
  // A timer message that arrives after Hide or Destroy must not draw the caret again.
  if (message->Msg == WM_TIMER && message->WParam == kBlinkTimer && showCount_ > 0 && created_) Invert();
  return true;
}

}  // namespace qm
