// A toolbar of menu buttons behaves like a menu bar: a press on a grouped button with a menu item
// opens the item's items under it, and while that menu is open the pointer or the Left and Right
// keys move to the neighbouring menu buttons. One toolbar tracks a menu at a time.
#pragma once

namespace qm {

class TCustomNeoToolBar;
class TNeoToolButton;

// Opens the button's menu and follows it until the menu closes, or another button's takes over.
void TrackToolButtonMenu(TNeoToolButton& button);
// The toolbar whose menu is open and the button it belongs to, or null.
TCustomNeoToolBar* TrackedMenuToolBar();
TNeoToolButton* TrackedMenuButton();
// The next (forward) or previous menu button from the toolbar's menu button, wrapping around:
// visible, enabled and grouped; null when there is none but it.
TNeoToolButton* NextMenuButton(const TCustomNeoToolBar& toolBar, const TNeoToolButton& from, bool forward);

}  // namespace qm
