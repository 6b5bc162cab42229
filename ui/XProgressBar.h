// The progress bar drawn entirely by the program: a row of cells or one smooth strip, filled in
// a solid colour, a gradient, a tiled picture or a colour fading with the position.
#pragma once

#include <cstdint>

#include <QImage>
#include <QRect>
#include <QRegion>

#include "ui/CustomProgressBar.h"

namespace qm {

enum class TXProgressBarStyle : uint8_t { xsStandard, xsGradation, xsTexture, xsFade };

// Where the bar's parts lie, in the control's coordinates.
struct TXProgressLayout {
  QRect Bar;
  int32_t Thickness = 0;
  int32_t CellLength = 0;
  int32_t Cells = 0;
  int32_t TrackLength = 0;
  QRegion CellRegion;
  QRegion ShadowRegion;
};

class TCustomXProgressBar : public TCustomProgressBar {
public:
  static constexpr int32_t kGradientBands = 1024;

  explicit TCustomXProgressBar(QWidget* parent = nullptr);

  bool Smooth() const { return smooth_; }
  void SetSmooth(bool smooth);
  bool Cell3D() const { return cell3D_; }
  void SetCell3D(bool cell3D);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor color);
  TColor CellColor() const { return cellColor_; }
  void SetCellColor(TColor color);
  TColor StartColor() const { return startColor_; }
  void SetStartColor(TColor color);
  TColor EndColor() const { return endColor_; }
  void SetEndColor(TColor color);
  const QImage& BarGraphic() const { return barGraphic_; }
  void SetBarGraphic(const QImage& graphic);
  TXProgressBarStyle Style() const { return style_; }
  void SetStyle(TXProgressBarStyle style);

  TXProgressLayout Layout() const;
  // The layout's lengths without its regions: what a change of position needs.
  TXProgressLayout Metrics() const;
  // Cells: how many are lit. 0 while the range is empty.
  int32_t LitCells() const;
  // Smooth: the lit strip's length. 0 while the range is empty.
  int32_t LitLength() const;
  // The one colour of xsFade for the position (StartColor for an empty range).
  TColor FadeColor() const;
  // Band k of the gradient, 0 .. 1023, StartColor to EndColor (the other way when Reversed).
  TColor GradientBandColor(int32_t band) const;

protected:
  void DrawBar(TCanvas& canvas) override;
  int64_t DrawnState() const override;

private:
  TXProgressLayout MakeLayout(bool withRegions) const;
  // The lit area of the bar, from its start edge.
  QRect LitArea(const TXProgressLayout& layout) const;
  void FillStyle(TCanvas& canvas, const TXProgressLayout& layout, const QRegion& area) const;
  QImage GradientImage(const TXProgressLayout& layout) const;
  bool Vertical() const { return Orientation() == TProgressBarOrientation::pbVertical; }

  bool smooth_ = false;
  bool cell3D_ = true;
  TColor shadowColor_ = clBtnShadow;
  TColor cellColor_ = clHighlight;
  TColor startColor_ = RGB(255, 255, 0);
  TColor endColor_ = RGB(255, 0, 0);
  QImage barGraphic_;
  TXProgressBarStyle style_ = TXProgressBarStyle::xsStandard;
};

class TXProgressBar : public TCustomXProgressBar {
public:
  using TCustomXProgressBar::TCustomXProgressBar;
};

}  // namespace qm
