// The identifier of a fixed-pitch emulation.
#include "editor/control/FontEmulationID.h"

namespace qm {

std::string FontEmulationID(bool fixedEmulation, TFontEmuBasePitch basePitch, TFontEmuRoundStyle roundStyle) {
  if (!fixedEmulation) return {};
  // Values read from settings may lie outside the enumerations; they count as the first.
  std::string id = "FXC";
  if (basePitch == TFontEmuBasePitch::bpWidth) id = "FXW";
  if (basePitch == TFontEmuBasePitch::bpZero) id = "FXZ";
  if (roundStyle == TFontEmuRoundStyle::rsRoundWidth) id += 'R';
  return id;
}

}  // namespace qm
