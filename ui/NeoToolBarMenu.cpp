// Menu tracking over a toolbar's menu buttons.
#include "ui/NeoToolBarMenu.h"

#include <QMenu>
#include <QPointer>

#include "platform/gui/MenuItem.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"

namespace qm {

namespace {

QPointer<TCustomNeoToolBar> trackedToolBar;

}  // namespace

TCustomNeoToolBar* TrackedMenuToolBar() { return trackedToolBar; }

TNeoToolButton* NextMenuButton(const TCustomNeoToolBar& toolBar, const TNeoToolButton& from, bool forward) {
  const int count = toolBar.ButtonCount();
  const int start = toolBar.IndexOfButton(&from);
  if (start < 0 || count == 0) return nullptr;
  for (int step = 1; step < count; ++step) {
    const int i = ((forward ? start + step : start - step) % count + count) % count;
    auto* button = dynamic_cast<TNeoToolButton*>(toolBar.Buttons(i));
    if (button && ToolControlVisible(button) && button->isEnabled() && button->Grouped()) return button;
  }
  return nullptr;
}

void TrackToolButtonMenu(TNeoToolButton& button) {
  TCustomNeoToolBar* toolBar = button.ToolBar();
  TMenuItem* item = button.MenuItem();
  if (!toolBar || !item || !item->Submenu() || toolBar->MenuButton()) return;
  toolBar->SetMenuSwitch(false);
  trackedToolBar = toolBar;
  toolBar->SetMenuButton(&button);
  button.SetPressedLook(true);
  button.repaint();
  QMenu* menu = item->Submenu();
  QPointer<TNeoToolButton> self(&button);
  QObject::connect(
      menu, &QMenu::aboutToHide, &button,
      [self] {
        if (!self) return;
        self->SetPressedLook(false);
        if (TCustomNeoToolBar* bar = self->ToolBar(); bar && bar->MenuButton() == self) bar->SetMenuButton(nullptr);
        trackedToolBar = nullptr;
      },
      Qt::SingleShotConnection);
  menu->popup(button.mapToGlobal(QPoint(0, button.height())));
}

}  // namespace qm
