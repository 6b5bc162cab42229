// The base of the program's own progress bars: the range and position, the border and the
// orientation. Descendants lay the bar out and draw it.
#pragma once

#include <cstdint>

#include <QWidget>

#include "platform/gui/BorderStyle.h"
#include "platform/gui/Color.h"

namespace qm {

class TCanvas;

enum class TProgressBarOrientation : uint8_t { pbHorizontal, pbVertical };

class TCustomProgressBar : public QWidget {
public:
  explicit TCustomProgressBar(QWidget* parent = nullptr);

  int32_t Min() const { return min_; }
  // Moves Position up when it falls below.
  void SetMin(int32_t value);
  int32_t Max() const { return max_; }
  // Moves Position down when it rises above.
  void SetMax(int32_t value);
  int32_t Position() const { return position_; }
  // Kept within Min .. Max.
  void SetPosition(int32_t value);
  // Kept for the owner; the bar does not use it.
  int32_t Step() const { return step_; }
  void SetStep(int32_t value) { step_ = value; }

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // With a single border: a one-pixel sunken edge, else the two-pixel client edge.
  bool NarrowBorder() const { return narrowBorder_; }
  void SetNarrowBorder(bool narrow);
  // The gap between the border and the bar.
  int32_t Margin() const { return margin_; }
  void SetMargin(int32_t margin);
  TProgressBarOrientation Orientation() const { return orientation_; }
  virtual void SetOrientation(TProgressBarOrientation orientation);
  // The bar grows from the right, or the bottom.
  bool Reversed() const { return reversed_; }
  virtual void SetReversed(bool reversed);
  // The background.
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // The area inside the border.
  QRect ClientRect() const;
  // The size the bar is made with, so a layout gives it its height and not none.
  QSize sizeHint() const override;

protected:
  virtual void UpdateLayout() {}
  virtual void DrawBar(TCanvas& canvas) = 0;
  // What the bar shows for the position: a change of position repaints only when it changes.
  virtual int64_t DrawnState() const = 0;
  // Lays out again and repaints.
  void Relayout();
  void PositionChanged(int64_t stateBefore);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t position_ = 0;
  int32_t step_ = 10;
  TBorderStyle borderStyle_ = TBorderStyle::Single;
  bool narrowBorder_ = true;
  int32_t margin_ = 1;
  TProgressBarOrientation orientation_ = TProgressBarOrientation::pbHorizontal;
  bool reversed_ = false;
  TColor color_ = clWindow;
};

}  // namespace qm
