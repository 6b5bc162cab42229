// The identifier of a fixed-pitch emulation: part of a font width table's identity, so that
// windows share measurements only when they emulate the same cell widths.
#pragma once

#include <string>

#include "editor/document/MOXDef.h"

namespace qm {

// Empty without the emulation. The round style is part of it: tables rounded by code and by
// width hold different widths for the same font.
std::string FontEmulationID(bool fixedEmulation, TFontEmuBasePitch basePitch, TFontEmuRoundStyle roundStyle);

}  // namespace qm
