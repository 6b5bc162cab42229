/*
 * Paints a progress bar by laying it out along x whatever its orientation, then transposing the
 * result for a vertical one. MakeLayout yields the lengths and regions, LitCells or LitLength
 * turns the position into a lit extent using those lengths, and LitArea places that extent at the
 * start edge. DrawBar then paints background, shadow and face in that order, each through a clip.
 * Setters that change geometry go through Relayout, while those that change only pixels call
 * update when the current look uses the value.
 */
#include "ui/XProgressBar.h"

#include <algorithm>

#include <QPainter>

#include "platform/gui/Canvas.h"
#include "ui/ColorBlend.h"

namespace qm {

namespace {

// Exchanges x and y: a vertical bar is laid out as a horizontal one.
QRect Flipped(const QRect& rect) { return QRect(rect.y(), rect.x(), rect.height(), rect.width()); }

// Transposes rectangle by rectangle; applying it twice gives back the original region.
QRegion Flipped(const QRegion& region) {
  QRegion flipped;
  for (const QRect& rect : region) flipped += Flipped(rect);
  return flipped;
}

}  // namespace

TCustomXProgressBar::TCustomXProgressBar(QWidget* parent) : TCustomProgressBar(parent) {}

void TCustomXProgressBar::SetSmooth(bool smooth) {
  if (smooth == smooth_) return;
  smooth_ = smooth;
  Relayout();
}

void TCustomXProgressBar::SetCell3D(bool cell3D) {
  if (cell3D == cell3D_) return;
  cell3D_ = cell3D;
  Relayout();
}

void TCustomXProgressBar::SetShadowColor(TColor color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  if (cell3D_) update();
}

// The texture style is included because it falls back to this colour when it has no picture.
void TCustomXProgressBar::SetCellColor(TColor color) {
  if (color == cellColor_) return;
  cellColor_ = color;
  if (style_ == TXProgressBarStyle::xsStandard || style_ == TXProgressBarStyle::xsTexture) update();
}

void TCustomXProgressBar::SetStartColor(TColor color) {
  if (color == startColor_) return;
  startColor_ = color;
  if (style_ == TXProgressBarStyle::xsGradation || style_ == TXProgressBarStyle::xsFade) update();
}

void TCustomXProgressBar::SetEndColor(TColor color) {
  if (color == endColor_) return;
  endColor_ = color;
  if (style_ == TXProgressBarStyle::xsGradation || style_ == TXProgressBarStyle::xsFade) update();
}

void TCustomXProgressBar::SetBarGraphic(const QImage& graphic) {
  barGraphic_ = graphic;
  if (style_ == TXProgressBarStyle::xsTexture) update();
}

void TCustomXProgressBar::SetStyle(TXProgressBarStyle style) {
  if (style == style_) return;
  style_ = style;
  update();
}

TXProgressLayout TCustomXProgressBar::Layout() const { return MakeLayout(true); }

TXProgressLayout TCustomXProgressBar::Metrics() const { return MakeLayout(false); }

// Works in row space, where a vertical bar has x and y exchanged, and flips back at the end.
// Smooth mode leaves both regions empty. Without regions the lengths are the same, but the
// cell-by-cell region building is skipped.
TXProgressLayout TCustomXProgressBar::MakeLayout(bool withRegions) const {
  TXProgressLayout layout;
  const QRect client = Vertical() ? Flipped(ClientRect()) : ClientRect();
  QRect bar = client.adjusted(Margin(), Margin(), -Margin(), -Margin());
  // A bar narrower than its margins collapses to its centre.
  if (bar.width() < 0) bar = QRect(client.center().x(), bar.y(), 0, bar.height());
  if (bar.height() < 0) bar = QRect(bar.x(), client.center().y(), bar.width(), 0);
  layout.Bar = bar;
  const int32_t shadow = cell3D_ ? 1 : 0;
  layout.Thickness = std::max(bar.height() - shadow, 0);
  if (smooth_) {
    layout.CellLength = std::max(bar.width() - shadow, 0);
    layout.TrackLength = layout.CellLength;
    layout.Cells = 1;
  } else {
    // Cells are two thirds as long as they are thick, with a gap of 2. With the shadow on, a bar
    // 100 by 20 has thickness 19, cell length 12 and pitch 14; its span of 101 holds 7 whole
    // pitches with a remainder, so there are 8 cells and the last is cut off. A width of 97 gives
    // span 98, exactly 7 cells, and a track of 96.
    layout.CellLength = layout.Thickness * 2 / 3;
    const int32_t span = bar.width() + (cell3D_ ? 1 : 2);
    const int32_t pitch = layout.CellLength + 2;
    layout.Cells = span / pitch;
    if (span > pitch * layout.Cells) {
      ++layout.Cells;
      layout.TrackLength = bar.width();
    } else {
      layout.TrackLength = span - 2;
    }
    for (int32_t i = 0; withRegions && i < layout.Cells; ++i) {
      const int32_t offset = i * pitch;
      // QRect::right() is the last pixel inside, hence the + 1. A reversed bar also leaves the
      // shadow's pixel free at its start edge.
      const int32_t left = Reversed() ? bar.right() + 1 - shadow - offset - layout.CellLength : bar.left() + offset;
      layout.CellRegion += QRect(left, bar.top(), layout.CellLength, layout.Thickness);
    }
    layout.CellRegion &= bar;
    // The shift is equal in x and y, so the shadow still falls right and down after a vertical bar
    // is flipped back.
    if (cell3D_) layout.ShadowRegion = (layout.CellRegion.translated(1, 1) - layout.CellRegion) & bar;
  }
  if (Vertical()) {
    layout.Bar = Flipped(layout.Bar);
    layout.CellRegion = Flipped(layout.CellRegion);
    layout.ShadowRegion = Flipped(layout.ShadowRegion);
  }
  return layout;
}

// Rounds up, so a cell lights as soon as the position enters it: with cell length 12 and track
// 100, half way gives done = 50 and (12 + 50 + 1) / 14 = 4 cells, while done = 0 gives none. The
// 64-bit arithmetic keeps extreme ranges from overflowing.
int32_t TCustomXProgressBar::LitCells() const {
  if (Max() == Min() || smooth_) return 0;
  const TXProgressLayout layout = Metrics();
  const int64_t range = int64_t{Max()} - Min();
  const int64_t done = int64_t{layout.TrackLength} * (int64_t{Position()} - Min()) / range;
  return static_cast<int32_t>((layout.CellLength + done + 1) / (layout.CellLength + 2));
}

int32_t TCustomXProgressBar::LitLength() const {
  if (Max() == Min() || !smooth_) return 0;
  const int64_t range = int64_t{Max()} - Min();
  return static_cast<int32_t>(int64_t{Metrics().CellLength} * (int64_t{Position()} - Min()) / range);
}

// Each channel is an average weighted by the distance to both ends. With the range 0 to 100,
// position 25 and green running from 255 to 0, green is 255 * 75 / 100 = 191.
TColor TCustomXProgressBar::FadeColor() const {
  const TColor start = ResolvedColor(startColor_);
  const TColor end = ResolvedColor(endColor_);
  if (Max() == Min()) return start;
  const int64_t range = int64_t{Max()} - Min();
  TColor color = 0;
  for (int shift : {0, 8, 16}) {
    const int64_t value = (int64_t{ColorChannel(start, shift)} * (int64_t{Max()} - Position()) +
                           int64_t{ColorChannel(end, shift)} * (int64_t{Position()} - Min())) /
                          range;
    color |= static_cast<TColor>(std::clamp<int64_t>(value, 0, 255)) << shift;
  }
  return color;
}

TColor TCustomXProgressBar::GradientBandColor(int32_t band) const {
  TColor from = ResolvedColor(startColor_);
  TColor to = ResolvedColor(endColor_);
  // Swapping keeps the start colour at the edge where filling begins.
  if (Reversed()) std::swap(from, to);
  band = std::clamp(band, 0, kGradientBands - 1);
  TColor color = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t value =
        (ColorChannel(from, shift) * (kGradientBands - 1 - band) + ColorChannel(to, shift) * band) /
        (kGradientBands - 1);
    color |= value << shift;
  }
  return color;
}

// In the fade style the colour fills the low 24 bits below the lit extent, so the value changes
// even when a step alters only the colour.
int64_t TCustomXProgressBar::DrawnState() const {
  const int64_t lit = smooth_ ? LitLength() : LitCells();
  return style_ == TXProgressBarStyle::xsFade ? (lit << 24) | FadeColor() : lit;
}

QRect TCustomXProgressBar::LitArea(const TXProgressLayout& layout) const {
  const QRect bar = Vertical() ? Flipped(layout.Bar) : layout.Bar;
  const int32_t shadow = cell3D_ ? 1 : 0;
  int32_t length = 0;
  if (smooth_)
    length = LitLength();
  else
    length = LitCells() * (layout.CellLength + 2);
  length = std::min(length, bar.width());
  QRect area;
  if (!Reversed())
    area = QRect(bar.left(), bar.top(), length, layout.Thickness);
  else
    area = QRect(bar.right() + 1 - (smooth_ ? shadow : 0) - length, bar.top(), length, layout.Thickness);
  // Lit cells take the bar's full height so that the shadow row below them stays inside the area;
  // DrawBar intersects the shadow with it.
  if (!smooth_) area.setHeight(bar.height());
  return Vertical() ? Flipped(area) : area;
}

// Spans the whole track rather than the lit part, so colours stay in place as the bar fills.
// Neighbouring bands share their bounds, so each column is painted once; on a short track many
// bands are empty. At length 100, column 0 takes band 10 and column 99 takes band 1023.
QImage TCustomXProgressBar::GradientImage(const TXProgressLayout& layout) const {
  const int32_t length = std::max(layout.TrackLength, 1);
  QImage image(length, 8, QImage::Format_RGB32);
  for (int32_t band = 0; band < kGradientBands; ++band) {
    const int32_t from = static_cast<int32_t>(int64_t{band} * length / kGradientBands);
    const int32_t to = static_cast<int32_t>(int64_t{band + 1} * length / kGradientBands);
    const QColor color = ToQColor(GradientBandColor(band));
    for (int32_t x = from; x < to; ++x)
      for (int y = 0; y < 8; ++y) image.setPixelColor(x, y, color);
  }
  return Vertical() ? image.transformed(QTransform(0, 1, 1, 0, 0, 0)) : image;
}

void TCustomXProgressBar::FillStyle(TCanvas& canvas, const TXProgressLayout& layout, const QRegion& area) const {
  // The clip shapes the fill: every style paints the whole bar rectangle, which anchors tiles to
  // the bar's corner instead of the lit area's.
  canvas.SetClipRegion(area);
  switch (style_) {
    case TXProgressBarStyle::xsStandard:
      canvas.FillRect(layout.Bar, cellColor_);
      break;
    case TXProgressBarStyle::xsGradation:
      canvas.TileImage(layout.Bar, GradientImage(layout), layout.Bar.topLeft());
      break;
    case TXProgressBarStyle::xsTexture:
      if (barGraphic_.isNull())
        canvas.FillRect(layout.Bar, cellColor_);
      else
        canvas.TileImage(layout.Bar, barGraphic_, layout.Bar.topLeft());
      break;
    case TXProgressBarStyle::xsFade:
      canvas.FillRect(layout.Bar, FadeColor());
      break;
  }
  canvas.ClearClip();
}

void TCustomXProgressBar::DrawBar(TCanvas& canvas) {
  const TXProgressLayout layout = Layout();
  if (layout.Bar.isEmpty()) return;
  const QRect lit = LitArea(layout);
  canvas.SetClipRegion(QRegion(layout.Bar) - lit);
  canvas.FillRect(layout.Bar, Color());
  canvas.ClearClip();
  if (lit.isEmpty()) return;
  if (smooth_) {
    QRegion strip(lit);
    if (cell3D_) {
      // Shifting the strip by one pixel and removing the strip itself leaves an L-shaped edge,
      // drawn over the background already painted there.
      canvas.SetClipRegion((strip.translated(1, 1) - strip) & layout.Bar);
      canvas.FillRect(layout.Bar, shadowColor_);
      canvas.ClearClip();
    }
    FillStyle(canvas, layout, strip & layout.Bar);
    return;
  }
  if (cell3D_) {
    canvas.SetClipRegion(layout.ShadowRegion & lit);
    canvas.FillRect(layout.Bar, shadowColor_);
    canvas.ClearClip();
  }
  FillStyle(canvas, layout, layout.CellRegion & lit);
}

}  // namespace qm
