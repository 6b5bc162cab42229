// One visible mark of a space, tab or wide space, drawn in one character cell.
#pragma once

#include <QRect>

#include "editor/document/MOXDef.h"
#include "platform/gui/Canvas.h"

namespace qm {

// cell: the character's cell over the whole row height; the margins are the row's empty bands
// above and below the text. Leaves the canvas with the mark colour's pen and brush.
void DrawMark(TCanvas& canvas, TMOXDrawMarkStyle style, TColor color, const QRect& cell, int topMargin,
              int bottomMargin);

}  // namespace qm
