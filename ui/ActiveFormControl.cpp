// The control the edit commands work on.
#include "ui/ActiveFormControl.h"

#include <QApplication>
#include <QWidget>

#include "platform/gui/Application.h"

namespace qm {

QWidget* GetActiveFormControl() {
  QWidget* active = QApplication::activeWindow();
  if (active)
    if (QWidget* focus = active->focusWidget()) return focus;
  QWidget* mainForm = Application().MainForm();
  if (mainForm && mainForm != active) return mainForm->focusWidget();
  return nullptr;
}

}  // namespace qm
