// The one call that makes the IDE's main window.
#pragma once

#include <QWidget>

#include <memory>

namespace qm {

// The IDE's main window, created; raises when it cannot be (a menu file missing).
std::unique_ptr<QWidget> CreateMainWindow();

}  // namespace qm
