#include "ide/windows/AppMessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "ide/windows/IDEImages.h"
#include "platform/gui/Application.h"

namespace qm {
namespace {

QMessageBox::Icon IconOf(uint32_t flags) {
  switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

struct TButtonRow {
  QMessageBox::StandardButton button;
  int result;
};

// The screen a window lies on: the one under its centre, else the one nearest to it.
QScreen* ScreenNearest(const QWidget& window) {
  const QPoint centre = window.frameGeometry().center();
  if (QScreen* screen = QGuiApplication::screenAt(centre)) return screen;
  QScreen* nearest = window.screen();
  int nearestDistance = -1;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    const int dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
    const int dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
    if (nearestDistance < 0 || dx + dy < nearestDistance) {
      nearest = screen;
      nearestDistance = dx + dy;
    }
  }
  return nearest;
}

}  // namespace

int AppMessageBox(const std::string& text, uint32_t flags) {
  // A message before the main window's first paint shows the program's icon too.
  GiveWindowsTheProgramIcon();
  QWidget* mainForm = Application().MainForm();
  const QPointer<QWidget> active = QApplication::activeWindow();
  // Owned by the main window once it exists, so the box stays above it and goes with it.
  QMessageBox box(IconOf(flags), QStringLiteral("Quarnel Mill"), QString::fromStdString(text), QMessageBox::NoButton,
                  mainForm ? mainForm : active.data());
  std::vector<TButtonRow> rows;
  switch (flags & 0xF) {
    case MB_OKCANCEL: rows = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL:
      rows = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: rows = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    default: rows = {{QMessageBox::Ok, IDOK}}; break;
  }
  for (const TButtonRow& row : rows) box.addButton(row.button);
  const size_t defaultIndex = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
  if (defaultIndex < rows.size()) box.setDefaultButton(rows[defaultIndex].button);
  // Qt centres a box over its owner; when the user works in a window on another screen than the
  // main window, the box goes to the centre of that screen instead. The main window never moves.
  if (mainForm && active && active != mainForm) {
    QScreen* activeScreen = ScreenNearest(*active);
    if (activeScreen && activeScreen != ScreenNearest(*mainForm)) {
      box.adjustSize();
      QRect placed = box.frameGeometry();
      placed.moveCenter(activeScreen->availableGeometry().center());
      box.move(placed.topLeft());  // a moved dialog is not centred again when shown
    }
  }
  // Application-modal: every other window waits for the answer.
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  if (active && active->isVisible()) active->activateWindow();
  // Closing the box without a button answers as its cancel button would, else as its only one.
  for (const TButtonRow& row : rows)
    if (row.button == pressed) return row.result;
  return rows.size() == 1 ? IDOK : IDCANCEL;
}

}  // namespace qm
