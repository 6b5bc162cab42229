// A place to draw: state, clipping, fills, lines and shapes.
#include "platform/gui/Canvas.h"

#include <QFontInfo>
#include <QPainter>

#include <cstdlib>
#include <vector>

#include "platform/gui/CanvasPaint.h"

namespace qm {

// Sets up a painter for one drawing step. A canvas over an image gets a painter of its own, which
// ends with this object. A canvas over a painter borrows it between save and the destructor's
// restore, so the caller's pen, clip and composition mode come back unchanged.
TCanvasPaint::TCanvasPaint(const TCanvas& canvas, TRop2 rop) {
  if (canvas.image_) {
    own_.emplace(canvas.image_);
    painter_ = &*own_;
  } else {
    painter_ = canvas.painter_;
    painter_->save();
    saved_ = true;
  }
  painter_->setRenderHint(QPainter::Antialiasing, false);
  // A borrowed painter may already carry its owner's clip, which the canvas may only narrow; a
  // fresh image painter has none to keep.
  if (canvas.clipped_) painter_->setClipRegion(canvas.clip_, saved_ ? Qt::IntersectClip : Qt::ReplaceClip);
  switch (rop) {
    case TRop2::CopyPen: painter_->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    case TRop2::XorPen: painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case TRop2::Not: painter_->setCompositionMode(QPainter::RasterOp_NotDestination); break;
  }
}

TCanvasPaint::~TCanvasPaint() {
  if (saved_) painter_->restore();
}

TCanvas::TCanvas(QImage& image) : image_(&image) {
  if (image.depth() != 32) throw ECanvasError("canvas image must have 32 bits per pixel");
}

TCanvas::TCanvas(QPainter& painter) : painter_(&painter) {
  if (!painter.isActive()) throw ECanvasError("canvas painter is not active");
}

TCanvas::~TCanvas() = default;

void TCanvas::SetFont(const TLogFont& font) { SetFont(CreateQFont(font), font.Escapement); }

void TCanvas::SetFont(const QFont& font, int32_t escapement) {
  font_ = font;
  escapement_ = escapement;
  // Point sizes would follow each device's resolution; measuring and drawing must agree.
  if (font_.pixelSize() <= 0) font_.setPixelSize(QFontInfo(font).pixelSize());
}

// Widths below 1 become 1, so a width of 0 still draws. Only SetNullPen turns lines off, and
// setting a pen turns them on again.
void TCanvas::SetPen(TColor color, int width) {
  penColor_ = color;
  penWidth_ = width < 1 ? 1 : width;
  nullPen_ = false;
}

void TCanvas::SetNullPen() { nullPen_ = true; }

void TCanvas::SetBrush(TColor color) {
  brushColor_ = color;
  nullBrush_ = false;
}

void TCanvas::SetNullBrush() { nullBrush_ = true; }

void TCanvas::SetClipRegion(const QRegion& region) {
  clip_ = region;
  clipped_ = true;
}

// With no clip set yet, the image's bounds serve as the current one; over a painter the rectangle
// is taken as it is.
void TCanvas::IntersectClipRect(const QRect& rect) {
  if (clipped_)
    clip_ &= rect;
  else if (image_)
    clip_ = QRegion(rect) & image_->rect();
  else
    clip_ = QRegion(rect);
  clipped_ = true;
}

void TCanvas::ClearClip() {
  clip_ = QRegion();
  clipped_ = false;
}

void TCanvas::Fill(const QRect& rect, const QColor& color) {
  if (rect.isEmpty() || !color.isValid()) return;
  TCanvasPaint paint(*this, TRop2::CopyPen);
  paint->fillRect(rect, color);
}

void TCanvas::FillRect(const QRect& rect, TColor color) { Fill(rect, ToQColor(color)); }

void TCanvas::FrameRect(const QRect& rect, TColor color) {
  if (rect.isEmpty()) return;
  const QColor c = ToQColor(color);
  Fill(QRect(rect.left(), rect.top(), rect.width(), 1), c);
  Fill(QRect(rect.left(), rect.bottom(), rect.width(), 1), c);
  // The sides leave out the corner rows that the strips above have painted: a height of 6 gives
  // sides of 4. At a height of 2 or less they are empty and Fill skips them.
  Fill(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), c);
  Fill(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), c);
}

// One-pixel lines leave out their end point, so joined segments paint each shared point once.
// Under XorPen a second painting would undo the first.
void TCanvas::PlotLine(QPoint from, QPoint to) {
  if (nullPen_ || from == to) return;
  TCanvasPaint paint(*this, rop_);
  const QColor color = ToQColor(penColor_);
  if (penWidth_ > 1) {
    // The flat cap keeps a wide line from running half its width past its ends.
    QPen pen(color, penWidth_, Qt::SolidLine, Qt::FlatCap);
    paint->setPen(pen);
    paint->drawLine(from, to);
    return;
  }
  if (from.y() == to.y() || from.x() == to.x()) {
    // One run of pixels: the common case of rules, separators and caret lines.
    const int x0 = from.x() <= to.x() ? from.x() : to.x() + 1;
    // Going backwards, the run starts one pixel after the excluded end: from x 5 to x 2, x0 is 3
    // and w is 3, which covers 3, 4 and 5.
    const int y0 = from.y() <= to.y() ? from.y() : to.y() + 1;
    const int w = from.y() == to.y() ? std::abs(to.x() - from.x()) : 1;
    const int h = from.y() == to.y() ? 1 : std::abs(to.y() - from.y());
    paint->fillRect(QRect(x0, y0, w, h), color);
    return;
  }
  // Bresenham from the first point up to, not including, the last.
  std::vector<QPoint> points;
  int x = from.x(), y = from.y();
  const int dx = std::abs(to.x() - x), sx = x < to.x() ? 1 : -1;
  const int dy = -std::abs(to.y() - y), sy = y < to.y() ? 1 : -1;
  int error = dx + dy;
  // Both tests use the same doubled error, so one round can step in x and y together. From (0,0)
  // to (3,1) the error starts at 2 and the points are (0,0), (1,0) and (2,1).
  while (x != to.x() || y != to.y()) {
    points.emplace_back(x, y);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  // A pen of width 0 is cosmetic: it stays one pixel wide under any painter transform.
  paint->setPen(QPen(color, 0));
  paint->drawPoints(points.data(), static_cast<int>(points.size()));
}

// The current point moves even when nothing is drawn, as with a null pen.
void TCanvas::LineTo(int x, int y) {
  PlotLine(current_, QPoint(x, y));
  current_ = QPoint(x, y);
}

// Fewer than two points draw nothing.
void TCanvas::Polyline(std::span<const QPoint> points) {
  for (size_t i = 1; i < points.size(); ++i) PlotLine(points[i - 1], points[i]);
}

void TCanvas::Ellipse(const QRect& rect) {
  if (rect.isEmpty()) return;
  TCanvasPaint paint(*this, rop_);
  // A default QBrush has no pattern, so the inside stays unpainted.
  paint->setBrush(nullBrush_ ? QBrush() : QBrush(ToQColor(brushColor_)));
  if (nullPen_) {
    paint->setPen(Qt::NoPen);
    paint->drawEllipse(QRectF(rect));
  } else {
    paint->setPen(QPen(ToQColor(penColor_), 0));
    // A one-pixel outline is drawn on the rectangle's last row and column too.
    paint->drawEllipse(rect.adjusted(0, 0, -1, -1));
  }
}

// drawPolygon joins the last point to the first itself, so callers need not repeat the first.
void TCanvas::Polygon(std::span<const QPoint> points) {
  if (points.size() < 2) return;
  TCanvasPaint paint(*this, rop_);
  paint->setBrush(nullBrush_ ? QBrush() : QBrush(ToQColor(brushColor_)));
  paint->setPen(nullPen_ ? QPen(Qt::NoPen) : QPen(ToQColor(penColor_), 0));
  paint->drawPolygon(points.data(), static_cast<int>(points.size()));
}

}  // namespace qm
