// What an editor kernel needs of its font: the widths of code units and three metrics. The
// window's font width tables implement it; the kernel itself stays free of any toolkit.
#pragma once

#include <cstdint>
#include <string>

#include "editor/document/CharWidthSource.h"

namespace qm {

// 0 where a metric could not be read.
struct TKernelFontMetrics {
  int32_t LineHeight = 0;  // height of the text extent of "0"
  int32_t AverageWidth = 0;
  int32_t MaxWidth = 0;
};

class TKernelFont : public TCharWidthSource {
public:
  // Selects the font for the kernel's current emulation key; widths and metrics follow it.
  virtual void Apply(const std::string& emulationKey) = 0;
  virtual TKernelFontMetrics Metrics() = 0;
  // What information code 257 hands out: the address of the toolkit's font object.
  virtual intptr_t Handle() = 0;
};

}  // namespace qm
