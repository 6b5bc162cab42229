// The variable hint's layout: 3 by 2 pixels of margin, the header band grown 2 by 1 around the
// name with a line under it, then the picture and the value.
#include "ide/debugwin/VarHintWindow.h"

#include <QPainter>

#include <algorithm>

#include "ide/debugwin/DrawTextWide.h"
#include "ide/debugwin/WatchImages.h"
#include "ide/windows/WatchValueText.h"
#include "platform/gui/Canvas.h"

namespace qm {

namespace {

constexpr int kInsetX = 3;
constexpr int kInsetY = 2;
constexpr int kImageGap = 8;     // beside the picture, split before and after the value
constexpr int kHeaderBelow = 3;  // band growth, the line and a gap

struct TVarHintContent {
  std::u16string Header;
  TVarCacheItem Item;
};

// One shared slot holds what the next hint shows, because the hint machinery creates the window
// through a class factory and passes no variable data. SetVarHint must run before the window is
// measured, and the slot must not change between CalcHintRect and PaintHint, or the size and the
// drawing disagree.
TVarHintContent& Content() {
  static TVarHintContent content;
  return content;
}

// The 0 stands where WatchValueOf passes a watch's style; a hint has no watch to take one from.
TWatchValueText ValueOf(const TVarCacheItem& item) {
  return FormatWatchValue(item.State, item.RawResult, item.DisplayText, 0, item.ResultLines);
}

constexpr uint32_t kMeasure = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
constexpr uint32_t kDraw = DT_WORDBREAK | DT_NOPREFIX;

// DT_CALCRECT turns the rectangle into the text's extent and draws nothing. The lower bound of 1
// keeps the wrapping width positive when margins and picture use up the room.
QRect Measure(TCanvasTextDevice& device, std::u16string_view text, int width) {
  QRect rect(0, 0, std::max(width, 1), 0);
  DrawTextWide(device, text, static_cast<int32_t>(text.size()), rect, kMeasure);
  return rect;
}

}  // namespace

void SetVarHint(std::u16string header, const TVarCacheItem& item) {
  Content().Header = std::move(header);
  Content().Item = item;
}

// Measures on a one-pixel image, since only the font's metrics matter here. The value gets 24
// pixels less than the header: 16 for the picture and 8 for the gap.
QRect TVarHintWindow::CalcHintRect(int maxWidth, const QString&) {
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  TCanvas canvas(scratch);
  canvas.SetFont(font());
  TCanvasTextDevice device(canvas, clInfoText);
  const int available = maxWidth - 2 * kInsetX;
  const QRect header = Measure(device, Content().Header, available);
  const TWatchValueText value = ValueOf(Content().Item);
  int width = header.width();
  int height = header.height();
  if (value.Display.empty()) {
    height += kWatchImageSize + 1;
    width = std::max(width, kWatchImageSize + 2);
  } else {
    const QRect text = Measure(device, value.Display, available - kWatchImageSize - kImageGap);
    height += std::max(text.height(), kWatchImageSize);
    width = std::max(width, kWatchImageSize + kImageGap + text.width());
  }
  // With a 14-pixel header and a one-line value, the height is 14 + 16 + 4 + 3 = 37. PaintHint
  // uses it up exactly: the header starts at 3, the band covers rows 2 to 17, the line is row 18,
  // the picture fills 19 to 34 and two rows of margin remain.
  return QRect(0, 0, width + 2 * kInsetX, height + 2 * kInsetY + kHeaderBelow);
}

void TVarHintWindow::PaintHint(QPainter& painter) {
  TCanvas canvas(painter);
  canvas.SetFont(font());
  const QRect client = rect();
  canvas.FillRect(client, clInfoBk);
  const QRect inner = client.adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);
  TCanvasTextDevice device(canvas, clBtnText);
  QRect header = Measure(device, Content().Header, inner.width());
  header.moveTopLeft(inner.topLeft() + QPoint(0, 1));
  const QRect band = header.adjusted(-2, -1, 2, 1);
  canvas.FillRect(band, clBtnFace);
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(clBtnText);
  // The measured rectangle is only as wide as the text, so drawing takes the full inner width and
  // keeps just the measured height.
  QRect headerDraw(header.left(), header.top(), inner.width(), header.height());
  DrawTextWide(device, Content().Header, -1, headerDraw, kDraw);
  canvas.FillRect(QRect(client.left(), band.bottom() + 1, client.width(), 1), clBtnShadow);

  const TWatchValueText value = ValueOf(Content().Item);
  const int top = band.bottom() + 2;
  const QImage& image = WatchImage(value.ImageIndex);
  if (!image.isNull()) canvas.DrawImage(inner.left(), top, image);
  canvas.SetTextColor(clInfoText);
  TCanvasTextDevice valueDevice(canvas, clInfoText);
  const int textLeft = inner.left() + kWatchImageSize + kImageGap / 2;
  // QRect's right() and bottom() name the last pixel inside, hence the + 1 in both sizes.
  QRect text(textLeft, top, inner.right() + 1 - textLeft, client.bottom() + 1 - top);
  DrawTextWide(valueDevice, value.Display, static_cast<int32_t>(value.Display.size()), text, kDraw);
}

// The animation setting is asked on each call, so a change takes effect with the next hint.
THintWindowClass VarHintWindowClass() { return HintAnimation() ? FadeVarHintWindowClass() : PlainVarHintWindowClass(); }

THintWindowClass PlainVarHintWindowClass() {
  return [] { return std::unique_ptr<THintWindow>(new TVarHintWindow); };
}

THintWindowClass FadeVarHintWindowClass() {
  return [] { return std::unique_ptr<THintWindow>(new TFadeVarHintWindow); };
}

}  // namespace qm
