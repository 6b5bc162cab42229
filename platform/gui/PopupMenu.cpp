// Context menus.
#include "platform/gui/PopupMenu.h"

#include "platform/gui/Application.h"

namespace qm {

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner, new QMenu) {
  QObject::connect(Menu(), &QMenu::aboutToShow, Menu(), [this] {
    // A signal handler is a boundary: the user hears what failed, the menu still opens.
    try {
      Items().SubmenuOpening();
    } catch (...) {
      Application().HandleException();
    }
  });
}

void TPopupMenu::Popup(int x, int y) { Menu()->popup(QPoint(x, y)); }

}  // namespace qm
