// The IDE's background drawer.
#include "editor/draw/ProgBackDraw.h"

namespace qm {

// Paints the standard background first and the strip over it, so a strip width of 0 leaves just
// the background.
void TProgBackDraw::Paint(const TMOXDrawParam& param) {
  TBackDrawStd::Paint(param);
  if (!Canvas() || stripWidth_ <= 0) return;
  const QRect row = RowArea(param);
  Canvas()->FillRect(QRect(row.left(), row.top(), stripWidth_, row.height()), clBtnFace);
}

}  // namespace qm
