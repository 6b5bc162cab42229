#include "ide/mainform/OtherWindowsDisabled.h"

#include <QApplication>

namespace qm {

TOtherWindowsDisabled::TOtherWindowsDisabled(const QWidget* keep) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == keep || !window->isEnabled()) continue;
    window->setEnabled(false);
    disabled_.emplace_back(window);
  }
}

TOtherWindowsDisabled::~TOtherWindowsDisabled() {
  for (const QPointer<QWidget>& window : disabled_)
    if (window) window->setEnabled(true);
}

}  // namespace qm
