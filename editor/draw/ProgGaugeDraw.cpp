// The IDE's gauge drawer.
#include "editor/draw/ProgGaugeDraw.h"

namespace qm {

// Fills the gauge's background in two colours, both registered with KeepInt under their kernel
// codes.
TProgGaugeDraw::TProgGaugeDraw() {
  KeepInt(TKernelInfo::FaceColor, faceColor_);
  KeepInt(TKernelInfo::ShadowColor, shadowColor_);
}

void TProgGaugeDraw::PaintBackground(const TGaugeDrawParam& param) {
  if (param.Width <= 0 || param.Height <= 0) return;
  const int bottom = param.Top + param.Height - 1;
  // With Top 10 and Height 20, the face fills rows 10 to 28 and the shadow row 29.
  Canvas()->FillRect(QRect(param.Left, param.Top, param.Width, param.Height - 1), faceColor_);
  Canvas()->FillRect(QRect(param.Left, bottom, param.Width, 1), shadowColor_);
}

}  // namespace qm
