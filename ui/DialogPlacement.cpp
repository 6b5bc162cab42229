/*
 * Finds the screen that carries the main form and works out a dialog's corner on it.
 */
#include "ui/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/gui/Application.h"

namespace qm {

QScreen* MainFormScreen() {
  QWidget* mainForm = Application().MainForm();
  if (!mainForm) return QGuiApplication::primaryScreen();
  if (QScreen* screen = QGuiApplication::screenAt(mainForm->frameGeometry().center())) return screen;
  return mainForm->screen();
}

// An 800 by 600 frame on a 1920 by 1080 screen at 0, 0 lands at 560, 160.
QPoint ThirdDownPosition(const QRect& screen, const QSize& frame) {
  return {screen.left() + (screen.width() - frame.width()) / 2,
          screen.top() + (screen.height() - frame.height()) / 3};
}

}  // namespace qm
