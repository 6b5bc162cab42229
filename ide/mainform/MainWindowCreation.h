// The one call that makes the IDE's main window.
#pragma once

#include <QWidget>

#include <memory>

namespace qm {

// The IDE's main window, created; raises when it cannot be (a menu file missing).
std::unique_ptr<QWidget> CreateMainWindow();
// The tool windows built so far replace the main window's plain ones; each is plugged into the
// main window's links while it lives, unless a link is plugged there already.
void RegisterBuiltToolWindows();

}  // namespace qm
