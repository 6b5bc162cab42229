// A form's menu bar.
#include "platform/gui/MainMenu.h"

namespace qm {

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner, new QMenuBar) {
  // In the form's own bar, where the stored layouts expect it, never a desktop's global menu.
  MenuBar()->setNativeMenuBar(false);
}

}  // namespace qm
