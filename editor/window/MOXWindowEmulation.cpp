// The editor window's fixed-pitch emulation: its identifier and the measurer of new tables.
#include "editor/control/FontEmulationID.h"
#include "editor/window/FontEmulationMeasurers.h"
#include "editor/window/MOXWindow.h"

namespace qm {

std::string TMOXWindow::GetEmulationID() const { return FontEmulationID(fixedEmulation_, basePitch_, roundStyle_); }

std::unique_ptr<TCharWidthMeasurer> TMOXWindow::GetEmulation(const QFont& font) {
  if (!fixedEmulation_) return nullptr;
  return std::make_unique<TCellRoundingMeasurer>(MeasureEmulationCells(font, basePitch_), roundStyle_);
}

void TMOXWindow::RebuildEmulation() {
  const std::string id = GetEmulationID();
  if (id == kernel_->EmulationKey()) return;
  kernel_->SetEmulationKey(id);
}

}  // namespace qm
