// The one call that makes the IDE's main window.
#pragma once

#include <QWidget>

#include <memory>

namespace qm {

// Null: the program has no main window yet.
std::unique_ptr<QWidget> CreateMainWindow();

}  // namespace qm
