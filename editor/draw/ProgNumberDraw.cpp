// The IDE's number drawer.
#include "editor/draw/ProgNumberDraw.h"

#include <algorithm>
#include <string>

namespace qm {

namespace {

constexpr int kPatternHeight = 8;

QImage RulePattern() {
  QImage pattern(1, kPatternHeight, QImage::Format_RGB32);
  for (int y = 0; y < kPatternHeight; ++y) pattern.setPixel(0, y, y % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return pattern;
}

}  // namespace

TProgNumberDraw::TProgNumberDraw() : pattern_(RulePattern()) {
  KeepInt(TKernelInfo::CharWidth, markSize_);
  KeepInt(TKernelInfo::TopMargin, topMargin_);
  KeepFont(font_);
}

void TProgNumberDraw::SetMarkSize(int32_t size) {
  // A size from outside: a negative or huge one must not overflow the area.
  markSize_ = std::clamp(size, 0, 0xFFFF);
  markAreaWidth_ = markSize_ * 3 + 4;
  if (back_) back_->SetStripWidth(markAreaWidth_);
}

void TProgNumberDraw::LinkBackDraw(TProgBackDraw* back) {
  back_ = back;
  if (back_) back_->SetStripWidth(markAreaWidth_);
}

void TProgNumberDraw::ValuesChanged(TKernelInfo code) {
  intptr_t value = markSize_;
  // A new font brings a new character width; it is asked for again.
  if (code == TKernelInfo::Font) Ask(TKernelInfo::CharWidth, value);
  if (code == TKernelInfo::Font || code == TKernelInfo::CharWidth || code == TKernelInfo::AddListener)
    SetMarkSize(static_cast<int32_t>(std::clamp<intptr_t>(value, 0, 0xFFFF)));
}

int32_t TProgNumberDraw::ColumnWidth(int32_t digits) {
  // The kernel asks while it measures a new font, before it announces that font.
  intptr_t width = 0;
  if (Ask(TKernelInfo::CharWidth, width)) SetMarkSize(static_cast<int32_t>(std::clamp<intptr_t>(width, 0, 0xFFFF)));
  return (showNumber_ ? TNumberDrawStd::ColumnWidth(digits) : 0) + markAreaWidth_;
}

void TProgNumberDraw::Paint(const TMOXDrawParam& param, bool withNumber) {
  if (!Canvas() || param.NumberWidth <= 0) return;
  TCanvas& canvas = *Canvas();
  TCanvasClipScope clip(canvas, QRect(param.NumberLeft, param.Y, param.NumberWidth, param.RowHeight));
  if (showNumber_) {
    const int rule = param.NumberLeft + param.NumberWidth - 1;
    PaintRule(param, rule);
    if (withNumber) {
      const std::u16string text = DecimalText(param.LineNumber);
      canvas.SetFont(font_);
      canvas.SetBkMode(TBkMode::Transparent);
      canvas.SetTextColor(NumberColor());
      canvas.TextOut(rule - 1 - canvas.TextWidth(text), param.Y + topMargin_, text);
    }
  }
  // The marks were set for the last row the host was told about; a row past the end has none.
  if (!param.PastEnd) PaintMarks(param);
}

void TProgNumberDraw::PaintRule(const TMOXDrawParam& param, int rule) {
  // Started on an even pixel row, so that the dots run on across rows.
  const int first = param.Y - (param.Y & 1);
  for (int y = first; y < param.Y + param.RowHeight; y += kPatternHeight)
    Canvas()->MaskBlt(rule, y, pattern_, QRect(), NumberColor());
}

void TProgNumberDraw::PaintMarks(const TMOXDrawParam& param) {
  if (markSize_ <= 0) return;
  TCanvas& canvas = *Canvas();
  const int left = param.NumberLeft;
  const int top = param.Y + (param.RowHeight - markSize_) / 2;
  canvas.SetRop2(TRop2::CopyPen);
  canvas.SetPen(clBtnText);
  if (marks_.LargeDot.Show) {
    canvas.SetBrush(marks_.LargeDot.Color);
    canvas.Ellipse(QRect(left + 1, top, markSize_, markSize_));
  } else if (marks_.SmallDot.Show) {
    canvas.SetBrush(marks_.SmallDot.Color);
    canvas.Ellipse(QRect(left + 2, top + 1, markSize_ - 2, markSize_ - 2));
  }
  if (marks_.Arrow.Show) {
    const int x = left + markSize_ + 3;
    const QPoint triangle[] = {{x, top}, {x + markSize_ / 2, top + (markSize_ - 1) / 2}, {x, top + markSize_ - 1}};
    canvas.SetBrush(marks_.Arrow.Color);
    canvas.Polygon(triangle);
  }
}

}  // namespace qm
