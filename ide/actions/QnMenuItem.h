// The menu item of the IDE's menus: while its click runs, ClickedMenuItem names it, so that a
// command's update can tell which item's submenu is opening.
#pragma once

#include "platform/gui/MenuItem.h"

namespace qm {

class TQnMenuItem : public TMenuItem {
public:
  using TMenuItem::TMenuItem;
  void Click() override;
};

// The item whose click runs now; null otherwise.
TMenuItem* ClickedMenuItem();

}  // namespace qm
