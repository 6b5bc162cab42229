// A scroll bar with the inclusive-maximum model and scroll codes.
#include "platform/gui/ScrollBar.h"

#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

namespace qm {

TScrollBar::TScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  setFocusPolicy(Qt::NoFocus);
  // The position changes only when the owner sets it; the thumb shows the track position.
  setTracking(false);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
  connect(this, &QAbstractSlider::sliderMoved, this, [this](int position) { Tell(SB_THUMBTRACK, position); });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] {
    const int32_t track = sliderPosition();
    setSliderPosition(value());
    Tell(SB_THUMBPOSITION, track);
    Tell(SB_ENDSCROLL, value());
  });
}

void TScrollBar::SetScrollInfo(int32_t min, int32_t max, int32_t page, int32_t position, bool disableNoScroll) {
  if (max < min) max = min;
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  page = static_cast<int32_t>(std::clamp<int64_t>(page, 0, span));
  min_ = min;
  max_ = max;
  page_ = page;
  const int32_t last = page > 0 ? max - page + 1 : max;
  blockSignals(true);
  setRange(min, last);
  setPageStep(page);
  setValue(std::clamp(position, min, last));
  setSliderPosition(value());
  blockSignals(false);
  const bool scrollable = last > min;
  if (disableNoScroll) setEnabled(scrollable);
}

void TScrollBar::SetPosition(int32_t position) {
  blockSignals(true);
  setValue(position);
  setSliderPosition(value());
  blockSignals(false);
}

void TScrollBar::Action(int action) {
  int code;
  switch (action) {
    case SliderSingleStepSub: code = SB_LINEUP; break;
    case SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case SliderPageStepSub: code = SB_PAGEUP; break;
    case SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case SliderToMinimum: code = SB_TOP; break;
    case SliderToMaximum: code = SB_BOTTOM; break;
    default: return;  // thumb moves come through sliderMoved and sliderReleased
  }
  // Undo the step Qt is about to apply: the owner decides where the bar goes.
  setSliderPosition(value());
  Tell(code, value());
}

void TScrollBar::Tell(int code, int32_t position) {
  if (!OnScroll) return;
  // A signal handler is a boundary: nothing may leave it.
  try {
    OnScroll(this, code, position);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: scrolling failed: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: scrolling failed\n");
  }
}

void TScrollBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace qm
