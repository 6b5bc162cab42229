// A scroll bar with the model the editor's panes were written for: a range whose maximum is
// included, a page, a position the owner sets, a track position while the thumb is dragged,
// scroll codes instead of moving by itself, and disabling instead of hiding.
#pragma once

#include <cstdint>

#include <QScrollBar>

#include "platform/rtl/Method.h"

namespace qm {

// Scroll codes; the horizontal ones (left, right) have the same numbers.
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

class TScrollBar : public QScrollBar {
public:
  // (bar, scroll code, track position: the thumb's place for SB_THUMBTRACK and
  // SB_THUMBPOSITION, else the position)
  using TScrollEvent = TMethod<void(TScrollBar*, int, int32_t)>;

  explicit TScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The page is cut to the range's size and the position to [min, max - page + 1]. A bar
  // that has nothing to scroll is disabled when disableNoScroll asks for it, and enabled
  // again once it has.
  void SetScrollInfo(int32_t min, int32_t max, int32_t page, int32_t position, bool disableNoScroll);
  void SetPosition(int32_t position);

  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Page() const { return page_; }
  int32_t Position() const { return value(); }
  int32_t TrackPosition() const { return sliderPosition(); }

  TScrollEvent OnScroll;

protected:
  // The wheel belongs to the pane beside the bar.
  void wheelEvent(QWheelEvent* event) override;

private:
  void Action(int action);
  void Tell(int code, int32_t position);

  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t page_ = 0;
};

}  // namespace qm
