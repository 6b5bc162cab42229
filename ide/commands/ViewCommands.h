// The "View_*" commands: each shows or hides one of the main window's tool windows.
#pragma once

namespace qm {

class TBaseToolWindow;

void RegisterViewCommands();
// Shows a hidden tool window (in its MDI window when it lives there) and brings it forward, or
// hides a shown one.
void ToggleToolWindow(TBaseToolWindow& window);
void ShowToolWindow(TBaseToolWindow& window);

}  // namespace qm
