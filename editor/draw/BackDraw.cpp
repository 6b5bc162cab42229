// Background drawers.
#include "editor/draw/BackDraw.h"

namespace qm {

// Paints the strip behind a row in one colour or with a tiled picture. ValuesChanged adds the line
// height and margins into rowHeight_, and RowArea turns that into the rectangle both Paint methods
// cover.
TBackDrawStd::TBackDrawStd() {
  KeepInt(TKernelInfo::BackColor, backColor_);
  KeepInt(TKernelInfo::TopMargin, topMargin_);
  KeepInt(TKernelInfo::BottomMargin, bottomMargin_);
  KeepInt(TKernelInfo::LineHeight, lineHeight_);
}

void TBackDrawStd::ValuesChanged(TKernelInfo code) {
  // A new font brings a new line height; it is asked for again.
  if (code == TKernelInfo::Font) {
    intptr_t value = 0;
    // If Ask fails, the previous line height stays.
    if (Ask(TKernelInfo::LineHeight, value)) lineHeight_ = static_cast<int32_t>(value);
  }
  // Summed for every code: height 16 with margins 2 and 1 gives 19.
  rowHeight_ = lineHeight_ + topMargin_ + bottomMargin_;
}

QRect TBackDrawStd::RowArea(const TMOXDrawParam& param) const {
  return QRect(param.AreaLeft, param.Y, param.AreaRight - param.AreaLeft, rowHeight_);
}

void TBackDrawStd::Paint(const TMOXDrawParam& param) {
  if (Canvas()) Canvas()->FillRect(RowArea(param), backColor_);
}

void TBackDrawTexture::Paint(const TMOXDrawParam& param) {
  if (bitmap_.isNull() || bitmap_.width() <= 0 || bitmap_.height() <= 0) {
    TBackDrawStd::Paint(param);
    return;
  }
  if (Canvas()) Canvas()->TileImage(RowArea(param), bitmap_, QPoint(param.AreaLeft, param.Y));
}

}  // namespace qm
