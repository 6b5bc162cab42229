#include "ide/mainform/OtherWindowsDisabled.h"

#include <QApplication>

#include "ui/BaseToolWindow.h"

namespace qm {

TOtherWindowsDisabled::TOtherWindowsDisabled(const QWidget* keep) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == keep || !window->isEnabled()) continue;
    window->setEnabled(false);
    disabled_.emplace_back(window);
  }
  if (!keep) return;
  // A tool window docked in the kept window is still a window of its own to the user.
  for (QWidget* widget : keep->findChildren<QWidget*>()) {
    auto* child = dynamic_cast<TBaseToolWindow*>(widget);
    if (!child || !child->Docked() || !child->isEnabled()) continue;
    child->setEnabled(false);
    disabled_.emplace_back(child);
  }
}

TOtherWindowsDisabled::~TOtherWindowsDisabled() {
  for (const QPointer<QWidget>& window : disabled_)
    if (window) window->setEnabled(true);
}

}  // namespace qm
