// What the panels and bars that blend colours themselves need of a colour: its RGB value and
// its channels.
#pragma once

#include <cstdint>

#include "platform/gui/Color.h"

namespace qm {

// A system colour as the palette's RGB value for it now; an RGB colour as it is.
inline TColor ResolvedColor(TColor color) { return FromQColor(ToQColor(color)); }

// The 8-bit channel at shift: 0 red, 8 green, 16 blue.
inline uint32_t ColorChannel(TColor color, int shift) { return (color >> shift) & 0xFF; }

}  // namespace qm
