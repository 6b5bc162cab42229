// The IDE's gauge drawer: the standard ruler on a flat face with one shadow line below.
#pragma once

#include "editor/draw/GaugeDraw.h"

namespace qm {

class TProgGaugeDraw : public TGaugeDrawStd {
public:
  TProgGaugeDraw();

protected:
  void PaintBackground(const TGaugeDrawParam& param) override;

private:
  TColor faceColor_ = clBtnFace;
  TColor shadowColor_ = clBtnShadow;
};

}  // namespace qm
