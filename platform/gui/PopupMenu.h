// A context menu: its root items show in a QMenu, and their actions update each time it is
// about to open.
#pragma once

#include <QMenu>

#include "platform/gui/Menu.h"

namespace qm {

class TPopupMenu : public TMenu {
public:
  explicit TPopupMenu(TComponent* owner = nullptr);

  QMenu* Menu() const { return static_cast<QMenu*>(Widget()); }
  // Opens at the point in screen coordinates.
  void Popup(int x, int y);
};

}  // namespace qm
