// What the shortcut mapper and the extra-shortcut component need of the actions and menu items
// they serve: a shortcut that can be set, and a way to run the command.
#pragma once

#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Component.h"

namespace qm {

class TShortCutAction : public TComponent {
public:
  using TComponent::TComponent;
  virtual TShortCut ShortCut() const = 0;
  virtual void SetShortCut(TShortCut shortCut) = 0;
  // False when the action did not run (disabled, or nothing handled it).
  virtual bool Execute() = 0;
};

class TShortCutMenuItem : public TComponent {
public:
  using TComponent::TComponent;
  virtual TShortCut ShortCut() const = 0;
  virtual void SetShortCut(TShortCut shortCut) = 0;
  virtual void Click() = 0;
};

}  // namespace qm
