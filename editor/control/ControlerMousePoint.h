// Where a client point of a pane lies in its controller's text, as mouse input sees it: rows
// clamped into the document, the smooth-scroll offset taken off, x held within the column limit.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"

namespace qm {

class TMOXControler;

// The row under y, clamped to the document's rows.
int32_t MouseRowAt(TMOXControler& controler, int32_t y);
// The offset nearest x in the row under y, clamped to the row's length unless the kernel lets
// the caret stand beyond line ends (clampToText forces the clamp, as a stream selection needs).
TLinePosition MousePointToPos(TMOXControler& controler, int32_t x, int32_t y, bool clampToText);
// The same offset never clamped: past the line end when the point is.
TLinePosition MousePointToRawPos(TMOXControler& controler, int32_t x, int32_t y);
// pos held within the document's text: a remembered position may have outlived its text.
TLinePosition MouseClampToText(TMOXControler& controler, TLinePosition pos);
// The box cell under the point: the offset is a column within 0 .. the column limit.
TLinePosition MousePointToCell(TMOXControler& controler, int32_t x, int32_t y);

// Pixels beyond the text area on each axis where the view can still scroll that way (see
// DragOutsideDistance), 0 inside.
struct TMouseOutside {
  int32_t Horz = 0;
  int32_t Vert = 0;
};
TMouseOutside MouseOutsideDistance(TMOXControler& controler, int32_t x, int32_t y);
// The point held inside the wholly visible text, at most one pixel inside its far edges.
void ClampIntoText(TMOXControler& controler, int32_t& x, int32_t& y);

}  // namespace qm
