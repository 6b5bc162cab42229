// The desktop's clock (the manual test clock while one exists) and its double-click settings.
#pragma once

#include "editor/control/MouseSystem.h"

namespace qm {

class TDesktopMouseSystem : public TMouseSystem {
public:
  uint32_t TickCount() const override;
  uint32_t DoubleClickTime() const override;
  // The desktop gives one distance for both axes.
  int32_t DoubleClickWidth() const override;
  int32_t DoubleClickHeight() const override;
};

}  // namespace qm
