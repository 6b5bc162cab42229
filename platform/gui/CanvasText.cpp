// A place to draw: text metrics, measuring and text at given advances.
#include "platform/gui/Canvas.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>

#include <vector>

#include "platform/gui/CanvasPaint.h"
#include "platform/gui/FontGlyphs.h"

namespace qm {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TTextMetric TCanvas::GetTextMetrics() const {
  const QFontMetrics metrics(font_);
  TTextMetric tm;
  tm.Ascent = metrics.ascent();
  tm.Descent = metrics.descent();
  tm.Height = tm.Ascent + tm.Descent;
  const int pixelSize = font_.pixelSize();
  tm.InternalLeading = pixelSize > 0 && pixelSize < tm.Height ? tm.Height - pixelSize : 0;
  tm.ExternalLeading = metrics.leading() > 0 ? metrics.leading() : 0;
  tm.AveCharWidth = metrics.averageCharWidth();
  tm.MaxCharWidth = metrics.maxWidth();
  return tm;
}

QSize TCanvas::CharExtent(char16_t unit) const {
  const QFontMetrics metrics(font_);
  const int height = metrics.ascent() + metrics.descent();
  if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return QSize(0, height);
  return QSize(metrics.horizontalAdvance(QChar(unit)), height);
}

int TCanvas::TextWidth(std::u16string_view text) const {
  return QFontMetrics(font_).horizontalAdvance(
      QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void TCanvas::TextOut(int x, int y, std::u16string_view text, std::span<const int> advances, uint32_t options,
                      const QRect& rect) {
  const QFontMetrics metrics(font_);
  if (!glyphs_ || glyphs_->Font() != font_) glyphs_ = TFontGlyphs::Of(font_);
  // The font's own advance of each unit: a surrogate pair's on its first unit, 0 on its second
  // and on a lone half. A row whose every unit the font draws alone goes out as one run of glyphs
  // at their places, without laying the text out again.
  std::vector<int> natural(text.size(), 0);
  std::vector<qsizetype> glyphLength(text.size(), 0);
  // Lines under or through a run of glyphs reach a pixel past where the text's own lines end,
  // so decorated text takes the laid-out way.
  bool direct = !font_.underline() && !font_.strikeOut() && !font_.overline();
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      natural[i] = metrics.horizontalAdvance(QString::fromUtf16(&text[i], 2));
      glyphLength[i] = 2;
      direct = false;
      ++i;
    } else if (!IsHighSurrogate(text[i]) && !IsLowSurrogate(text[i])) {
      const TFontGlyphs::TUnit& unit = glyphs_->Unit(text[i]);
      natural[i] = unit.Advance;
      glyphLength[i] = 1;
      direct = direct && unit.Direct;
    } else {
      direct = false;
    }
  }
  // Where each unit starts; the font's own advances stand in for missing ones.
  std::vector<int> starts(text.size() + 1);
  starts[0] = x;
  for (size_t i = 0; i < text.size(); ++i) starts[i + 1] = starts[i] + (i < advances.size() ? advances[i] : natural[i]);

  TCanvasPaint paint(*this, TRop2::CopyPen);
  if ((options & ETO_CLIPPED) && !rect.isNull()) paint->setClipRect(rect, Qt::IntersectClip);
  const QColor background = ToQColor(bkColor_);
  const bool opaqueRect = (options & ETO_OPAQUE) && !rect.isNull();
  if (opaqueRect && background.isValid()) paint->fillRect(rect, background);
  // Everything from here is laid out as level text and turned about the reference point; a
  // quarter turn maps whole pixels onto whole pixels.
  if (escapement_ % 3600 != 0) {
    paint->translate(x, y);
    paint->rotate(-escapement_ / 10.0);
    paint->translate(-x, -y);
  }
  if (!opaqueRect && bkMode_ == TBkMode::Opaque && background.isValid()) {
    const int left = std::min(starts.front(), starts.back()), right = std::max(starts.front(), starts.back());
    paint->fillRect(QRect(left, y, right - left, metrics.ascent() + metrics.descent()), background);
  }
  if (text.empty()) return;
  paint->setFont(font_);
  paint->setPen(ToQColor(textColor_));
  const int baseline = y + metrics.ascent();
  if (direct) {
    QList<quint32> indexes(static_cast<qsizetype>(text.size()));
    QList<QPointF> places(static_cast<qsizetype>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
      indexes[static_cast<qsizetype>(i)] = glyphs_->Unit(text[i]).Glyph;
      places[static_cast<qsizetype>(i)] = QPointF(starts[i], baseline);
    }
    QGlyphRun run;
    run.setRawFont(glyphs_->RawFont());
    run.setGlyphIndexes(indexes);
    run.setPositions(places);
    paint->drawGlyphRun(QPointF(0, 0), run);
    return;
  }
  auto drawGlyph = [&](size_t i) {
    paint->drawText(QPoint(starts[i], baseline), QString::fromUtf16(&text[i], glyphLength[i]));
  };
  // Every character stands exactly where its advance puts it. Stretches whose advances are the
  // font's own whole-pixel advances go out as one string (twice as fast) when the font lays the
  // stretch out as the exact sum of its characters; where glyphs would fall between pixels or be
  // kerned, the characters go one by one.
  const QFontMetricsF exact(font_);
  auto onPixels = [&](size_t at) {
    const qreal advance = glyphLength[at] == 1 ? exact.horizontalAdvance(QChar(text[at]))
                                               : exact.horizontalAdvance(QString::fromUtf16(&text[at], 2));
    return advance == static_cast<qreal>(natural[at]);
  };
  size_t i = 0;
  while (i < text.size()) {
    if (glyphLength[i] == 0) {
      ++i;
      continue;
    }
    size_t end = i;
    int width = 0;
    while (end < text.size() && glyphLength[end] > 0 &&
           starts[end + static_cast<size_t>(glyphLength[end])] - starts[end] == natural[end] && onPixels(end)) {
      width += natural[end];
      end += static_cast<size_t>(glyphLength[end]);
    }
    const QString run = QString::fromUtf16(&text[i], static_cast<qsizetype>(end - i));
    if (end - i > 1 && exact.horizontalAdvance(run) == static_cast<qreal>(width)) {
      paint->drawText(QPoint(starts[i], baseline), run);
      i = end;
    } else {
      drawGlyph(i);
      i += static_cast<size_t>(glyphLength[i]);
    }
  }
}

}  // namespace qm
