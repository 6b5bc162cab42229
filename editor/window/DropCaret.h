// The mark where dragged text would land: a 2-pixel wide, row-high bar over the pane, shown
// while a drag is over it and only inside the text area. A child widget rather than a mark
// drawn into the pane's picture, so moving it leaves nothing behind.
#pragma once

#include <cstdint>

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace qm {

class TDropCaret : public QWidget {
public:
  static constexpr int32_t kWidth = 2;

  explicit TDropCaret(QWidget* pane);

  // Nested: the mark is visible while the show count is above 0 and its place is in the area.
  void ShowMark();
  void HideMark();
  int32_t ShowCount() const { return showCount_; }
  // point: the mark's top left in client pixels; area: where that corner may lie, the text
  // area's visible rows.
  void Place(QPoint point, int32_t rowHeight, const QRect& area);
  bool Shown() const { return !isHidden(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void Update();

  int32_t showCount_ = 0;
  QPoint point_{-1, -1};
  int32_t rowHeight_ = 0;
  QRect area_;
};

}  // namespace qm
