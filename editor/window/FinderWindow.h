// What the finder needs of the editor window it searches. The editor window implements it.
#pragma once

#include "editor/control/MOXDocInterface.h"
#include "editor/control/MOXView.h"
#include "editor/document/MOXDef.h"
#include "platform/rtl/Component.h"

namespace qm {

class TFinderWindow {
public:
  virtual ~TFinderWindow() = default;

  // The component whose destruction the finder hears of (free notification), so that a window
  // closed during a replacement is never touched again.
  virtual TComponent& FinderComponent() = 0;
  virtual TMOXDocInterface& Doc() = 0;
  // The handler the window tells every change of rows (its OnUpdate event); a ranged
  // replacement puts its own in place for its duration.
  virtual TMOXUpdateEvent& UpdateHandler() = 0;
  // Whether view is the view of one of the window's panes now; only its address is compared.
  virtual bool HoldsView(const TMOXView* view) const = 0;
};

}  // namespace qm
