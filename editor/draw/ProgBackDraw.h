// The IDE's background drawer: the standard background with a button-face strip at the left,
// behind the number drawer's marks.
#pragma once

#include <cstdint>

#include "editor/draw/BackDraw.h"

namespace qm {

class TProgBackDraw : public TBackDrawStd {
public:
  void Paint(const TMOXDrawParam& param) override;

  // The IDE number drawer keeps it equal to its mark area.
  void SetStripWidth(int32_t width) { stripWidth_ = width < 0 ? 0 : width; }
  int32_t StripWidth() const { return stripWidth_; }

private:
  int32_t stripWidth_ = 0;
};

}  // namespace qm
