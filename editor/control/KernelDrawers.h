// What the kernel asks of the drawers and the draw analyzer that the window hands it. The
// drawers themselves live on the toolkit side; these are the kernel's only dealings with them.
#pragma once

#include <cstdint>

#include "editor/control/KernelCodes.h"

namespace qm {

class TKernelDrawer {
public:
  virtual ~TKernelDrawer() = default;
  // Where the drawer asks for values; an empty hook disconnects it.
  virtual void SetInfoSource(TKernelInfoHook source) = 0;
};

class TKernelNumberDrawer : public TKernelDrawer {
public:
  // The digits the drawer shows for lineCount numbers.
  virtual int32_t DigitCount(int32_t lineCount) = 0;
  // Pixels of the number column with that many digits.
  virtual int32_t ColumnWidth(int32_t digits) = 0;
  // Whether a press at x (pixels from the column's left edge) is on the numbers rather than
  // on something else the drawer shows there.
  virtual bool ClickOnNumbers(int32_t /*x*/) const { return true; }
};

class TKernelDrawAnalyzer {
public:
  virtual ~TKernelDrawAnalyzer() = default;
  // The longest row it must describe, in UTF-16 units.
  virtual void SetMaxSize(int32_t units) = 0;
};

}  // namespace qm
