// A scroll-bar control with its own position, range and page.
#include "editor/window/NeoScrollBar.h"

#include <QStyle>

#include <algorithm>

#include "platform/gui/ScrollBar.h"

namespace qm {

namespace {

// Keeps a scroll position within its range and mirrors it to an inner system bar. Scroll codes
// from that bar reach BarScrolled, which turns them into a position, offers it to OnScroll and
// hands the result to SetPosition. That applies the page limit and calls SetParams, which stores
// the values, updates the bar and then reports a move through Change.
int16_t StepOf(int32_t change) { return static_cast<int16_t>(std::clamp(change, 1, 32767)); }

Qt::Orientation OrientationOf(TScrollBarKind kind) {
  return kind == TScrollBarKind::Horizontal ? Qt::Horizontal : Qt::Vertical;
}

}  // namespace

TNeoScrollBar::TNeoScrollBar(QWidget* parent) : QWidget(parent), bar_(new TScrollBar(Qt::Horizontal, this)) {
  setFocusPolicy(Qt::NoFocus);
  resize(121, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  bar_->OnScroll = TScrollBar::TScrollEvent::Of<&TNeoScrollBar::BarScrolled>(this);
  ApplyScrollInfo();
}

// The child bar is deleted by the QWidget base, after this class's own part is gone, so its
// callback must be cut first.
TNeoScrollBar::~TNeoScrollBar() { bar_->OnScroll = {}; }

void TNeoScrollBar::SetParams(int32_t position, int32_t min, int32_t pageSize, int32_t max) {
  if (pageSize < 0 || min > max) throw EInvalidOperation(kScrollBarRangeError);
  position = std::clamp(position, min, max);
  if (position == position_ && min == min_ && pageSize == pageSize_ && max == max_) return;
  const bool moved = position != position_;
  position_ = position;
  min_ = min;
  pageSize_ = pageSize;
  max_ = max;
  ApplyScrollInfo();
  // Comes last so that OnChange handlers read the new values; a new range or page that leaves the
  // position alone does not fire it.
  if (moved) Change();
}

void TNeoScrollBar::SetPosition(int32_t position) {
  if (pageLimiter_ && pageSize_ >= 1) {
    // The last start that still shows a full page: max 100 and page 10 give 91, so 95 becomes 91.
    // If the page is longer than the range, min is used. 64 bits keep the subtraction from
    // wrapping.
    const int64_t lastStart = static_cast<int64_t>(max_) - pageSize_ + 1;
    if (position > lastStart) position = static_cast<int32_t>(std::max<int64_t>(lastStart, min_));
  }
  SetParams(position, min_, pageSize_, max_);
}

void TNeoScrollBar::SetSmallChange(int32_t change) { smallChange_ = StepOf(change); }

void TNeoScrollBar::SetLargeChange(int32_t change) { largeChange_ = StepOf(change); }

void TNeoScrollBar::SetAutoEnabled(bool autoEnabled) {
  autoEnabled_ = autoEnabled;
  ApplyScrollInfo();
}

void TNeoScrollBar::SetPageLimiter(bool pageLimiter) {
  pageLimiter_ = pageLimiter;
  if (pageLimiter) SetPosition(position_);
}

void TNeoScrollBar::SetKind(TScrollBarKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  resize(height(), width());
  bar_->setOrientation(OrientationOf(kind));
  ApplyScrollInfo();
}

void TNeoScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TNeoScrollBar::Scroll(int code, int32_t& position) {
  if (OnScroll) OnScroll(this, code, position);
}

void TNeoScrollBar::ApplyScrollInfo() { bar_->SetScrollInfo(min_, max_, pageSize_, position_, autoEnabled_); }

void TNeoScrollBar::resizeEvent(QResizeEvent*) { bar_->setGeometry(rect()); }

void TNeoScrollBar::BarScrolled(TScrollBar*, int code, int32_t track) {
  // 64 bits: a step from near the ends of the range must not wrap.
  int64_t position = position_;
  switch (code) {
    case SB_LINEUP: position -= smallChange_; break;
    case SB_LINEDOWN: position += smallChange_; break;
    case SB_PAGEUP: position -= largeChange_; break;
    case SB_PAGEDOWN: position += largeChange_; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = track; break;
    case SB_TOP: position = min_; break;
    case SB_BOTTOM: position = max_; break;
    default: break;
  }
  // Codes without a case keep the position but still reach OnScroll. Whatever the handler leaves
  // here is limited again by SetPosition.
  int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(position, min_, max_));
  Scroll(code, clamped);
  SetPosition(clamped);
}

}  // namespace qm
