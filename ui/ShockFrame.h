// The busy bar's pattern as a pure function: the colour of every position along the bar for a
// style, a phase and the bar's length, and how a step of time moves the phase.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/Color.h"

namespace qm {

enum class TSPKind : uint8_t { skHorizon, skVertical };
enum class TSPStyle : uint8_t { skReflection, skStream, skBackStream, skSpout, skSwallow };

struct TShockFrame {
  TSPStyle Style = TSPStyle::skReflection;
  // The bar's length along the movement, in pixels.
  int32_t Length = 0;
  // The gradient's length in thousandths of the bar's length, 1 .. 1000.
  int32_t SockRatio = 1000;
  int32_t Phase = 0;
  // Plain RGB, no system colours.
  TColor BackColor = 0;
  TColor ForeColor = 0;
};

// The gradient's length in pixels: SockRatio x Length div 1000.
int32_t ShockGradientLength(int32_t length, int32_t sockRatio);

// One colour per position, 0 .. Length - 1. A bar without a gradient (too short for one) is
// BackColor throughout.
std::vector<TColor> ShockFrameColors(const TShockFrame& frame);

// The phase after the pattern moved by step pixels, within the style's range (0 .. 2P - 1 for
// the band styles, 0 .. 2L - 1 for the reflection); 0 when the bar has no gradient.
int32_t AdvanceShockPhase(TSPStyle style, int32_t phase, int64_t step, int32_t length, int32_t sockRatio);

}  // namespace qm
