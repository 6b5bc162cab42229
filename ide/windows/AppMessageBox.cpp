#include "ide/windows/AppMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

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

}  // namespace

int AppMessageBox(const std::string& text, uint32_t flags) {
  QMessageBox box(IconOf(flags), QStringLiteral("Quarnel Mill"), QString::fromStdString(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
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
  // Closing the box without a button answers as its cancel button would, else as its only one.
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const TButtonRow& row : rows)
    if (row.button == pressed) return row.result;
  return rows.size() == 1 ? IDOK : IDCANCEL;
}

}  // namespace qm
