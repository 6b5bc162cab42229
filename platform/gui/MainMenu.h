// A form's menu bar: its root items show in a QMenuBar that the form places. The idle update
// pass keeps the actions of the bar's items current; each submenu updates its own on opening.
#pragma once

#include <QMenuBar>

#include "platform/gui/Menu.h"

namespace qm {

class TMainMenu : public TMenu {
public:
  explicit TMainMenu(TComponent* owner = nullptr);

  QMenuBar* MenuBar() const { return static_cast<QMenuBar*>(Widget()); }
};

}  // namespace qm
