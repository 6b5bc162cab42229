// The line end that a text uses first, which decides how a loaded document breaks and inserts lines.
#pragma once

#include <cstdint>

#include "editor/codes/TextReadCoverter.h"
#include "editor/document/MOXDef.h"

namespace qm {

// Reads the converter until its first CR or LF and the character after it: CR LF, LF CR, CR or
// LF; at most maxUnits units, as many as a load takes. A text without a line end gives LF, the
// line end of a new document. The converter is left somewhere in its text: reset it before
// reading the text for good.
TReturnStyle FirstLineEndStyle(TTextReadCoverter& converter, int64_t maxUnits);

}  // namespace qm
