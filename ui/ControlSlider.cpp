// The slide of the control slider's pages.
#include "ui/ControlSlider.h"

#include <cmath>

#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"
#include "ui/ListGuard.h"

namespace qm {

namespace {

// The four tests overlap on purpose: a diagonal style passes one horizontal and one vertical test,
// so ssRightDown counts as both right and down and each axis can be worked out alone.
bool MovesRight(TSlideStyle s) {
  return s == TSlideStyle::ssRight || s == TSlideStyle::ssRightDown || s == TSlideStyle::ssRightUp;
}
bool MovesLeft(TSlideStyle s) {
  return s == TSlideStyle::ssLeft || s == TSlideStyle::ssLeftDown || s == TSlideStyle::ssLeftUp;
}
bool MovesDown(TSlideStyle s) {
  return s == TSlideStyle::ssDown || s == TSlideStyle::ssRightDown || s == TSlideStyle::ssLeftDown;
}
bool MovesUp(TSlideStyle s) {
  return s == TSlideStyle::ssUp || s == TSlideStyle::ssRightUp || s == TSlideStyle::ssLeftUp;
}

}  // namespace

TControlSlider::TControlSlider(QWidget* parent) : QWidget(parent) {}

TControlSlider::~TControlSlider() { KillTimer(this, kSlideTimer); }

void TControlSlider::AddPage(QWidget* page) {
  if (!page) return;
  // Hiding after the change of parent keeps the page from appearing together with the slider;
  // Start shows it when its turn comes.
  page->setParent(this);
  page->hide();
  pages_.emplace_back(page);
}

QWidget* TControlSlider::Pages(int index) const {
  // A bad index gives null, and so does the slot of a page deleted elsewhere, because the QPointer
  // clears itself while its entry still counts.
  return index >= 0 && index < PageCount() ? pages_[size_t(index)].data() : nullptr;
}

// The running timer is itself the sliding state, so no separate flag has to be kept in step with
// it.
bool TControlSlider::Sliding() const { return HasTimer(const_cast<TControlSlider*>(this), kSlideTimer); }

void TControlSlider::SetActivePage(QWidget* page) {
  if (page == requested_) return;
  requested_ = page;
  Start();
}

QPoint TControlSlider::StartPosition(TSlideStyle style, QSize page, QSize slider) {
  // The page starts just outside the slider on the side it comes from. A 100 by 80 page in a 300
  // by 200 slider starts at (-100, -80) for ssRightDown and at (300, 0) for ssLeft.
  const int x = MovesRight(style) ? -page.width() : MovesLeft(style) ? slider.width() : 0;
  const int y = MovesDown(style) ? -page.height() : MovesUp(style) ? slider.height() : 0;
  return QPoint(x, y);
}

QPoint TControlSlider::SlidePosition(TSlideStyle style, QSize page, QSize slider, uint32_t elapsed, bool& moving) {
  // The square root makes the page fast at first and slow at the end.
  const double t = std::sqrt(double(elapsed) / kSlideTime);
  const int w = page.width();
  const int h = page.height();
  bool movingX = false;
  bool movingY = false;
  int x = 0;
  int y = 0;
  if (MovesRight(style)) {
    x = -int(std::trunc((1 - t) * w));
    // With a width of 100, x is -50 after 50 ms and 0 after 200 ms, which still counts as moving.
    // After 216 ms the raw value is 3, so x is held at 0 and this axis is done.
    if (x > 0) x = 0; else movingX = true;
  } else if (MovesLeft(style)) {
    x = slider.width() - int(std::trunc(w * t));
    if (x + w >= slider.width()) movingX = true; else x = slider.width() - w;
  }
  if (MovesDown(style)) {
    y = -int(std::trunc((1 - t) * h));
    if (y <= 0) movingY = true; else y = 0;
  } else if (MovesUp(style)) {
    y = slider.height() - int(std::trunc(h * t));
    if (y + h >= slider.height()) movingY = true; else y = slider.height() - h;
  }
  moving = movingX || movingY;
  return QPoint(x, y);
}

void TControlSlider::Start() {
  if (requested_ == shown_) return;
  if (shown_) shown_->hide();
  shown_ = requested_;
  if (!shown_) {
    KillTimer(this, kSlideTimer);
    return;
  }
  shown_->move(StartPosition(slideStyle_, shown_->size(), size()));
  shown_->show();
  startTick_ = GetTickCount();
  SetTimer(this, kSlideTimer, kSlideInterval);
}

void TControlSlider::Step() {
  if (!shown_) {
    KillTimer(this, kSlideTimer);
    return;
  }
  bool moving = false;
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps. A late timer
  // message only makes a larger jump, as the position follows time and not the number of steps.
  const QPoint at = SlidePosition(slideStyle_, shown_->size(), size(), GetTickCount() - startTick_, moving);
  if (shown_->pos() != at) shown_->move(at);
  if (!moving) KillTimer(this, kSlideTimer);
}

bool TControlSlider::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    if (message->Msg == WM_TIMER && message->WParam == kSlideTimer) {
      ListGuard("slide", [&] { Step(); });
      return true;
    }
  }
  return QWidget::event(event);
}

}  // namespace qm
