/*
 * Animates a busy bar from a window timer. The timer message reaches event, which calls Tick; Tick
 * turns the time elapsed since startTick_ into whole pixels, advances phase_ and asks for a
 * repaint. paintEvent then gets one colour per position from FrameColors and fills them as
 * stripes. The timer runs only while the widget is enabled, and movement follows the clock rather
 * than the number of ticks, so late ticks do not slow the pattern.
 */
#include "ui/ShockPanel.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "platform/gui/Canvas.h"
#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"
#include "ui/ColorBlend.h"

namespace qm {

TShockPanel::TShockPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(185, 41);
  // A panel created under a disabled parent starts no timer here; changeEvent starts it once the
  // panel becomes enabled.
  if (isEnabled()) Restart();
}

void TShockPanel::SetBackColor(TColor color) {
  if (color == backColor_) return;
  backColor_ = color;
  update();
}

void TShockPanel::SetForeColor(TColor color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  update();
}

void TShockPanel::SetKind(TSPKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  update();
}

void TShockPanel::SetSockRatio(int32_t ratio) {
  ratio = std::clamp(ratio, 1, 1000);
  if (ratio == sockRatio_) return;
  // The phase may now lie outside the new gradient's range. That does no harm, since
  // ShockFrameColors wraps it on use and the next advance wraps it again.
  sockRatio_ = ratio;
  update();
}

void TShockPanel::SetSpeed(uint32_t speed) {
  if (speed == speed_) return;
  speed_ = speed;
  update();
}

void TShockPanel::SetStyle(TSPStyle style) {
  if (style == style_) return;
  style_ = style;
  // The reflection counts its phase over twice the bar's length and the band styles over twice the
  // gradient's, so an old phase has no matching place in the new style.
  phase_ = 0;
  update();
}

int32_t TShockPanel::Length() const { return kind_ == TSPKind::skHorizon ? width() : height(); }

std::vector<TColor> TShockPanel::FrameColors() const {
  TShockFrame frame;
  frame.Style = style_;
  frame.Length = Length();
  frame.SockRatio = sockRatio_;
  frame.Phase = phase_;
  frame.BackColor = ResolvedColor(backColor_);
  frame.ForeColor = ResolvedColor(foreColor_);
  // Without a speed nothing moves: the panel shows its background only.
  if (speed_ == 0) frame.ForeColor = frame.BackColor;
  return ShockFrameColors(frame);
}

void TShockPanel::Restart() {
  // Time spent disabled must not count as movement, so the clock starts afresh along with the
  // timer.
  startTick_ = GetTickCount();
  SetTimer(this, kTimerId, kTimerInterval);
}

void TShockPanel::Tick() {
  // Comes before the speed test, so the callback is raised even while the pattern stands still.
  if (OnSock) OnSock();
  if (speed_ == 0) return;
  const uint32_t now = GetTickCount();
  // Unsigned subtraction gives the right span even when the tick count has wrapped past zero
  // between the two readings.
  const uint32_t elapsed = now - startTick_;
  // A length of 185 at speed 1000 moves 1 pixel after 10 ms. A length of 50 gives 0 after 10 ms
  // and 1 after 20, because startTick_ stays put until a step is made.
  const int64_t step = int64_t{Length()} * elapsed / speed_;
  // Ticks too short to move a whole pixel add up until they do.
  if (step == 0) return;
  startTick_ = now;
  phase_ = AdvanceShockPhase(style_, phase_, step, Length(), sockRatio_);
  update();
}

bool TShockPanel::event(QEvent* event) {
  // Only this panel's own timer id is consumed; other messages go on to QWidget.
  if (TMessage* message = MessageOf(event); message && message->Msg == WM_TIMER && message->WParam == kTimerId) {
    Tick();
    message->Result = 0;
    return true;
  }
  return QWidget::event(event);
}

void TShockPanel::changeEvent(QEvent* event) {
  // Qt also sends this event when a parent's state changes the panel's effective one, so isEnabled
  // is asked rather than assumed.
  if (event->type() == QEvent::EnabledChange) {
    if (isEnabled())
      Restart();
    else
      KillTimer(this, kTimerId);
  }
  QWidget::changeEvent(event);
}

void TShockPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  const std::vector<TColor> colors = FrameColors();
  const bool horizontal = kind_ == TSPKind::skHorizon;
  // No colours means a length of zero or less along the movement.
  if (colors.empty()) {
    canvas.FillRect(rect(), backColor_);
    return;
  }
  // Neighbouring positions of one colour are filled as one stripe.
  size_t start = 0;
  // The loop runs one past the end so that the last stripe is filled too. Colours A, A, B give a
  // stripe of 2 from position 0 and one of 1 from position 2.
  for (size_t i = 1; i <= colors.size(); ++i) {
    if (i < colors.size() && colors[i] == colors[start]) continue;
    const int from = static_cast<int>(start);
    const int count = static_cast<int>(i - start);
    const QRect stripe = horizontal ? QRect(from, 0, count, height()) : QRect(0, from, width(), count);
    canvas.FillRect(stripe, colors[start]);
    start = i;
  }
}

}  // namespace qm
