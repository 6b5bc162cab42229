// The control the edit commands work on.
#include "ui/ActiveFormControl.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "platform/gui/Application.h"

namespace qm {
namespace {

bool IsMenu(const QWidget* widget) { return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget); }

// The menu bar takes the keyboard focus while the user walks the menus with the keys (Alt and a
// menu's letter): the commands of those menus are for the control that had the focus before.
QPointer<QWidget>& LastControl() {
  static QPointer<QWidget> control;
  return control;
}

void FollowFocus() {
  static QPointer<QCoreApplication> followed;
  if (!qApp || followed == qApp) return;
  followed = qApp;
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
    if (now && !IsMenu(now))
      LastControl() = now;
    else if (old && !IsMenu(old))
      LastControl() = old;
  });
  LastControl() = QApplication::focusWidget();
}

QWidget* ControlOf(QWidget* form) {
  QWidget* focus = form->focusWidget();
  if (!IsMenu(focus)) {
    if (focus) LastControl() = focus;
    return focus;
  }
  QWidget* last = LastControl();
  return last && last->window() == form ? last : nullptr;
}

}  // namespace

QWidget* GetActiveFormControl() {
  FollowFocus();
  QWidget* active = QApplication::activeWindow();
  if (active)
    if (QWidget* focus = ControlOf(active)) return focus;
  QWidget* mainForm = Application().MainForm();
  if (mainForm && mainForm != active) return ControlOf(mainForm);
  return nullptr;
}

}  // namespace qm
