// A dock site that lies along one side of its window (a control bar): a toolbar docked into it
// lays its buttons out in one row along the top or bottom, in one column at the left or right.
#pragma once

#include "platform/gui/Align.h"

namespace qm {

class TAlignedDockSite {
public:
  virtual ~TAlignedDockSite() = default;
  // The side the site lies on; None for a site in the middle of its window.
  virtual TAlign DockSiteAlign() const = 0;
};

}  // namespace qm
