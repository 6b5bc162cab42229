// A place to draw: text metrics, measuring and text at given advances.
#include "platform/gui/Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <vector>

#include "platform/gui/CanvasPaint.h"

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
  // Where each unit starts; the font's own advances stand in for missing ones.
  std::vector<int> starts(text.size() + 1);
  starts[0] = x;
  for (size_t i = 0; i < text.size(); ++i) {
    int advance;
    if (i < advances.size())
      advance = advances[i];
    else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))
      advance = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])
                    ? metrics.horizontalAdvance(QString::fromUtf16(&text[i], 2))
                    : 0;
    else
      advance = metrics.horizontalAdvance(QChar(text[i]));
    starts[i + 1] = starts[i] + advance;
  }

  TCanvasPaint paint(*this, TRop2::CopyPen);
  if ((options & ETO_CLIPPED) && !rect.isNull()) paint->setClipRect(rect, Qt::IntersectClip);
  const QColor background = ToQColor(bkColor_);
  if ((options & ETO_OPAQUE) && !rect.isNull()) {
    if (background.isValid()) paint->fillRect(rect, background);
  } else if (bkMode_ == TBkMode::Opaque && background.isValid()) {
    const int left = std::min(starts.front(), starts.back()), right = std::max(starts.front(), starts.back());
    paint->fillRect(QRect(left, y, right - left, metrics.ascent() + metrics.descent()), background);
  }
  if (text.empty()) return;
  paint->setFont(font_);
  paint->setPen(ToQColor(textColor_));
  const int baseline = y + metrics.ascent();
  // One unit at a time, so every character stands exactly where its advance puts it;
  // a surrogate pair is one glyph at its first unit.
  for (size_t i = 0; i < text.size(); ++i) {
    qsizetype length = 1;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
      length = 2;
    else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))
      continue;
    paint->drawText(QPoint(starts[i], baseline), QString::fromUtf16(&text[i], length));
    i += static_cast<size_t>(length) - 1;
  }
}

}  // namespace qm
