// Menu tracking over a toolbar's menu buttons: an application event filter follows the open menu
// and its sub-menus, and a switch to another button closes the menu and opens the other one's by
// a queued call, once the first menu is gone.
#include "ui/NeoToolBarMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "platform/gui/MenuItem.h"
#include "platform/gui/ScreenRect.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"

namespace qm {

namespace {

class TMenuTracker;

// The one tracking of the process.
struct TTracking {
  QPointer<TCustomNeoToolBar> toolBar;
  QPointer<TNeoToolButton> button;
  QPointer<QMenu> menu;
  QPoint lastMouse;
  std::unique_ptr<TMenuTracker> tracker;
};

TTracking& Tracking() {
  static TTracking tracking;
  return tracking;
}

// Whether the open menu may switch to target: another button of the same toolbar, with every
// button from the open one to it (either way along the list) a grouped button with a menu item.
bool CanSwitchTo(const TCustomNeoToolBar& toolBar, const TNeoToolButton& from, const TNeoToolButton* target) {
  if (!target || target == &from || target->ToolBar() != &toolBar) return false;
  const int a = toolBar.IndexOfButton(&from);
  const int b = toolBar.IndexOfButton(target);
  if (a < 0 || b < 0) return false;
  for (int i = std::min(a, b); i <= std::max(a, b); ++i) {
    const auto* button = dynamic_cast<const TNeoToolButton*>(toolBar.Buttons(i));
    if (!button || !button->Grouped() || !button->MenuItem()) return false;
  }
  return true;
}

void CloseOpenMenus() {
  // Sub-menus are pop-ups of their own: the innermost closes first.
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!qobject_cast<QMenu*>(popup)) break;
    popup->close();
  }
  TTracking& tracking = Tracking();
  if (tracking.menu && tracking.menu->isVisible()) tracking.menu->close();
}

void OpenMenu(TNeoToolButton& button, bool firstHighlighted);

// Closes the open menu and opens the target's once it is gone.
void SwitchTo(TNeoToolButton* target, bool byKeyboard) {
  TTracking& tracking = Tracking();
  if (!tracking.toolBar || !tracking.button || !CanSwitchTo(*tracking.toolBar, *tracking.button, target)) return;
  tracking.toolBar->SetMenuSwitch(true);
  CloseOpenMenus();
  QPointer<TNeoToolButton> next(target);
  QTimer::singleShot(0, target, [next, byKeyboard] {
    if (next && next->ToolBar() && !next->ToolBar()->MenuButton()) OpenMenu(*next, byKeyboard);
  });
}

class TMenuTracker : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An event filter is a boundary: tracking never lets an exception into Qt's delivery.
    try {
      return Filter(watched, event);
    } catch (...) {
      return false;
    }
  }

private:
  static bool Filter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    TTracking& tracking = Tracking();
    if (!menu || !tracking.toolBar || !tracking.button || !tracking.menu) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QAction* active = menu->activeAction();
        if (key == Qt::Key_Right && !(active && active->menu())) {
          SwitchTo(NextMenuButton(*tracking.toolBar, *tracking.button, true), true);
          return true;
        }
        // Deeper down Left closes the sub-menu, as menus do.
        if (key == Qt::Key_Left && menu == tracking.menu) {
          SwitchTo(NextMenuButton(*tracking.toolBar, *tracking.button, false), true);
          return true;
        }
        return false;
      }
      case QEvent::MouseMove: {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (global == tracking.lastMouse) return false;
        tracking.lastMouse = global;
        if (auto* target = dynamic_cast<TNeoToolButton*>(QApplication::widgetAt(global)))
          if (target != tracking.button) SwitchTo(target, false);
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint global = mouse->globalPosition().toPoint();
        const bool onButton = ScreenRect(tracking.button).contains(global);
        const bool onMenu = qobject_cast<QMenu*>(QApplication::widgetAt(global)) != nullptr;
        if (onMenu) return false;
        // A press on the open button closes its menu (without opening it again); a release over
        // it leaves the menu open; a release anywhere else closes it.
        if (event->type() == QEvent::MouseButtonPress) {
          if (!onButton) return false;
          CloseOpenMenus();
          return true;
        }
        if (!onButton) CloseOpenMenus();
        return onButton;
      }
      default: return false;
    }
  }
};

void MenuClosed(QPointer<TNeoToolButton> button) {
  TTracking& tracking = Tracking();
  if (button) {
    button->SetPressedLook(false);
    if (TCustomNeoToolBar* toolBar = button->ToolBar(); toolBar && toolBar->MenuButton() == button)
      toolBar->SetMenuButton(nullptr);
  }
  if (tracking.tracker) QApplication::instance()->removeEventFilter(tracking.tracker.get());
  tracking.tracker.reset();
  tracking.toolBar = nullptr;
  tracking.button = nullptr;
  tracking.menu = nullptr;
}

void OpenMenu(TNeoToolButton& button, bool firstHighlighted) {
  TCustomNeoToolBar* toolBar = button.ToolBar();
  TMenuItem* item = button.MenuItem();
  QMenu* menu = item ? item->Submenu() : nullptr;
  if (!toolBar || !menu || toolBar->MenuButton()) return;
  TTracking& tracking = Tracking();
  if (tracking.menu) CloseOpenMenus();
  toolBar->SetMenuSwitch(false);
  tracking.toolBar = toolBar;
  tracking.button = &button;
  tracking.menu = menu;
  tracking.lastMouse = QCursor::pos();
  tracking.tracker = std::make_unique<TMenuTracker>();
  QApplication::instance()->installEventFilter(tracking.tracker.get());
  toolBar->SetMenuButton(&button);
  button.SetPressedLook(true);
  button.repaint();
  QPointer<TNeoToolButton> self(&button);
  QObject::connect(
      menu, &QMenu::aboutToHide, &button, [self] { MenuClosed(self); }, Qt::SingleShotConnection);
  // The item's sub-menu updates its actions and clicks the item as it opens.
  menu->popup(button.mapToGlobal(QPoint(0, button.height())));
  if (firstHighlighted) {
    // As the keyboard would: highlighting the item by hand would open its sub-menu at once.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
  }
}

}  // namespace

TCustomNeoToolBar* TrackedMenuToolBar() { return Tracking().toolBar; }

TNeoToolButton* TrackedMenuButton() { return Tracking().button; }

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

void TrackToolButtonMenu(TNeoToolButton& button) { OpenMenu(button, false); }

}  // namespace qm
