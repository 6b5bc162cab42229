// A pane's selection as the window hands it to the host: its mode, the caret and the range.
#pragma once

#include "editor/control/SelectAnalyzer.h"
#include "editor/document/MOXDef.h"

namespace qm {

struct TMOXSelectionInfo {
  TSelectionMode Mode = TSelectionMode::None;
  TLinePosition Caret;
  // SelStart never lies after SelEnd; with Mode None both equal Caret. In a box the offsets
  // are columns.
  TLinePosition SelStart;
  TLinePosition SelEnd;
  friend bool operator==(const TMOXSelectionInfo&, const TMOXSelectionInfo&) = default;
};

}  // namespace qm
