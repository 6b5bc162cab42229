// Background drawers: paint the area behind a row's text before the other drawers paint on it,
// in one colour or with a tiled picture.
#pragma once

#include <cstdint>

#include <QImage>

#include "editor/draw/MOXDraw.h"
#include "editor/draw/MOXDrawParam.h"
#include "platform/gui/Color.h"

namespace qm {

class TBackDraw : public TMOXDraw {
public:
  // Covers the row's AreaLeft .. AreaRight over the row height.
  virtual void Paint(const TMOXDrawParam& param) = 0;
};

class TBackDrawStd : public TBackDraw {
public:
  TBackDrawStd();
  void Paint(const TMOXDrawParam& param) override;

  TColor BackColor() const { return backColor_; }
  // Line height and both margins, as the kernel reports them.
  int32_t RowHeight() const { return rowHeight_; }

protected:
  void ValuesChanged(TKernelInfo code) override;
  QRect RowArea(const TMOXDrawParam& param) const;

private:
  TColor backColor_ = 0xFFFFFF;
  int32_t topMargin_ = 0;
  int32_t bottomMargin_ = 0;
  int32_t lineHeight_ = 0;
  int32_t rowHeight_ = 0;
};

class TBackDrawTexture : public TBackDrawStd {
public:
  // The window's background picture; a null or empty one paints the plain colour.
  void SetBitmap(const QImage& bitmap) { bitmap_ = bitmap; }
  const QImage& Bitmap() const { return bitmap_; }
  void Paint(const TMOXDrawParam& param) override;

private:
  QImage bitmap_;
};

}  // namespace qm
