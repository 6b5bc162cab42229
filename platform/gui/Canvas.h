// A place to draw: over a pane's backing QImage or over an active QPainter, with the drawing
// rules the editor and the controls were designed for (exclusive right and bottom edges, lines
// without their last point, text at given advances, inversion that undoes itself).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include "platform/gui/Color.h"
#include "platform/gui/LogFont.h"
#include "platform/rtl/Exception.h"

class QPainter;

namespace qm {

class TFontGlyphs;

QM_DECLARE_EXCEPTION(ECanvasError, Exception);

struct TTextMetric {
  int32_t Height = 0;  // ascent + descent
  int32_t Ascent = 0;
  int32_t Descent = 0;
  int32_t InternalLeading = 0;  // cell height less the character height
  int32_t ExternalLeading = 0;
  int32_t AveCharWidth = 0;
  int32_t MaxCharWidth = 0;
};

enum class TBkMode : uint8_t { Transparent, Opaque };

// How pens and brushes combine with what is there: copy, XOR with the colour, invert.
enum class TRop2 : uint8_t { CopyPen, XorPen, Not };

// Edge kinds and sides of DrawEdge.
inline constexpr uint32_t BDR_RAISEDOUTER = 0x1;
inline constexpr uint32_t BDR_SUNKENOUTER = 0x2;
inline constexpr uint32_t BDR_RAISEDINNER = 0x4;
inline constexpr uint32_t BDR_SUNKENINNER = 0x8;
inline constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr uint32_t BF_LEFT = 0x1;
inline constexpr uint32_t BF_TOP = 0x2;
inline constexpr uint32_t BF_RIGHT = 0x4;
inline constexpr uint32_t BF_BOTTOM = 0x8;
inline constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr uint32_t BF_MIDDLE = 0x800;
inline constexpr uint32_t BF_ADJUST = 0x2000;
inline constexpr uint32_t BF_FLAT = 0x4000;
inline constexpr uint32_t BF_MONO = 0x8000;

// Text output options.
inline constexpr uint32_t ETO_OPAQUE = 0x2;   // fill the given rectangle with the background colour
inline constexpr uint32_t ETO_CLIPPED = 0x4;  // clip the text to the given rectangle

class TCanvas {
public:
  // The image is the device; it must outlive the canvas and stay 32 bits per pixel.
  explicit TCanvas(QImage& image);
  // Draws through an active painter; every call leaves the painter's own state as it found it.
  explicit TCanvas(QPainter& painter);
  ~TCanvas();
  // Deleted so that one device has one set of drawing state per canvas.
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  QImage* Image() const { return image_; }

  // Font, metrics and measuring. The escapement (tenths of a degree, counter-clockwise) turns
  // the text TextOut draws about its reference point; measuring is unturned.
  void SetFont(const TLogFont& font);
  void SetFont(const QFont& font, int32_t escapement = 0);
  const QFont& Font() const { return font_; }
  int32_t Escapement() const { return escapement_; }
  TTextMetric GetTextMetrics() const;
  // Width and height of one UTF-16 unit; the width is 0 for a unit that cannot be measured
  // alone (half of a surrogate pair).
  QSize CharExtent(char16_t unit) const;
  int TextWidth(std::u16string_view text) const;

  // Colours, pen, brush and mixing.
  void SetTextColor(TColor color) { textColor_ = color; }
  void SetBkColor(TColor color) { bkColor_ = color; }
  void SetBkMode(TBkMode mode) { bkMode_ = mode; }
  void SetPen(TColor color, int width = 1);
  void SetNullPen();
  void SetBrush(TColor color);
  void SetNullBrush();
  void SetRop2(TRop2 rop) { rop_ = rop; }

  // Text with its top-left corner at (x, y), character i starting at x + the sum of the
  // advances before it; without advances the font's own. In opaque mode the text's cell is
  // filled with the background colour first. Options as ETO_*, with rect (never turned). With
  // an escapement the text and its cell turn about (x, y): 900 runs upward, -900 downward.
  void TextOut(int x, int y, std::u16string_view text, std::span<const int> advances = {}, uint32_t options = 0,
               const QRect& rect = QRect());

  // Filling and outlines. Rectangles exclude their right and bottom edges.
  void FillRect(const QRect& rect, TColor color);
  void FrameRect(const QRect& rect, TColor color);
  // Lines exclude their last point, so that joined lines meet without overlap.
  void MoveTo(int x, int y) { current_ = QPoint(x, y); }
  void LineTo(int x, int y);
  void Polyline(std::span<const QPoint> points);
  // Pen outline and brush fill inside the rectangle.
  void Ellipse(const QRect& rect);
  void Polygon(std::span<const QPoint> points);
  void GradientFill(const QRect& rect, TColor from, TColor to, bool vertical);
  // Returns the rectangle inside the edges (the input unless BF_ADJUST asks for it).
  QRect DrawEdge(const QRect& rect, uint32_t edge, uint32_t flags);

  // Pixel work: each of these undoes itself when done twice.
  void InvertRect(const QRect& rect);
  // A dotted frame: every other pixel of the border inverted, on a grid fixed to the device.
  void DrawFocusRect(const QRect& rect);

  // Copies. MaskBlt paints color where the mask is lit (light pixels) and leaves the rest.
  void DrawImage(int x, int y, const QImage& source, const QRect& sourceRect = QRect());
  void MaskBlt(int x, int y, const QImage& mask, const QRect& sourceRect, TColor color);
  void TileImage(const QRect& area, const QImage& tile, QPoint origin);

  // Moves the pixels of scrollRect by (dx, dy), keeping what lands inside clipRect (the
  // scroll rectangle when empty), and returns the part of clipRect that nothing covered.
  // Image canvases only: raises ECanvasError over a painter.
  QRegion Scroll(int dx, int dy, const QRect& scrollRect, const QRect& clipRect = QRect());

  // SetClipRegion limits every later call to the region (an empty region lets nothing
  // through); ClearClip lifts the limit.
  void SetClipRegion(const QRegion& region);
  void IntersectClipRect(const QRect& rect);
  void ClearClip();
  bool HasClip() const { return clipped_; }
  const QRegion& ClipRegion() const { return clip_; }

private:
  friend class TCanvasPaint;

  void Fill(const QRect& rect, const QColor& color);
  void PlotLine(QPoint from, QPoint to);

  QImage* image_ = nullptr;
  QPainter* painter_ = nullptr;
  QFont font_;
  // The font's glyphs as TextOut last used them.
  std::shared_ptr<TFontGlyphs> glyphs_;
  int32_t escapement_ = 0;
  TColor textColor_ = 0;
  TColor bkColor_ = 0xFFFFFF;
  TBkMode bkMode_ = TBkMode::Opaque;
  TColor penColor_ = 0;
  int penWidth_ = 1;
  bool nullPen_ = false;
  TColor brushColor_ = 0xFFFFFF;
  bool nullBrush_ = false;
  TRop2 rop_ = TRop2::CopyPen;
  QPoint current_;
  QRegion clip_;
  bool clipped_ = false;
};

}  // namespace qm
