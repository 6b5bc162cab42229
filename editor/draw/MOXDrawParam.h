// The row being painted, as the pane's controller lays it out for the drawers.
#pragma once

#include <cstdint>

#include "editor/draw/DrawAttribute.h"

namespace qm {

// X values are canvas pixels unless they say otherwise; the arrays belong to the controller.
struct TMOXDrawParam {
  int32_t X = 0;  // where the row's character offsets are counted from
  int32_t Y = 0;  // top of the row
  int32_t RowHeight = 0;
  // Entries of Text and Attributes, the line-end entry included.
  int32_t Count = 0;
  const char16_t* Text = nullptr;
  uint32_t* Attributes = nullptr;
  // Count + 1 entries, from X: entry i is where character i begins, entry Count where the row ends.
  const int32_t* Offsets = nullptr;
  // The text area; the editor drawer paints nothing outside it.
  int32_t TextLeft = 0;
  int32_t TextRight = 0;
  // The selected stretch of the row (equal when none).
  int32_t SelectLeft = 0;
  int32_t SelectRight = 0;
  bool CaretRow = false;
  // The number column and the number it shows.
  int32_t NumberLeft = 0;
  int32_t NumberWidth = 0;
  int32_t LineNumber = 0;
  // What the background drawer covers: number column, margin and text area.
  int32_t AreaLeft = 0;
  int32_t AreaRight = 0;
  // A row below the document's last one: it shows no number and no mark of the host's.
  bool PastEnd = false;
};

// Gives every character of the row the palette entry index, colours crossed when selected.
inline void SetDrawParamPalette(TMOXDrawParam& param, uint8_t index) {
  if (!param.Attributes) return;
  for (int32_t i = 0; i < param.Count; ++i)
    param.Attributes[i] = (param.Attributes[i] & ~kDrawPaletteMask) | (uint32_t{index} << kDrawPaletteShift) |
                          kDrawPaletteSwap;
}

}  // namespace qm
