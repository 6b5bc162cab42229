/*
 * Helpers for the dialogs: refilling an editable drop-down box, reading its text and running slot
 * work with failures shown in a message box.
 */
#include "ide/dialogs/DialogParts.h"

#include <QComboBox>

#include <exception>

#include "ide/windows/AppMessageBox.h"

namespace qm::dialogs {

void SetDropDownLines(QComboBox& box, const std::vector<std::string>& lines) {
  // clear() empties the edit field and the first addItem can select its line, so the text is saved
  // first and restored last.
  const QString text = box.currentText();
  box.clear();
  for (const std::string& line : lines) box.addItem(QString::fromStdString(line));
  box.setEditText(text);
}

std::string TextOf(const QComboBox& box) { return box.currentText().toStdString(); }

void Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    AppMessageBox(error.what(), MB_ICONERROR);
  } catch (...) {
    AppMessageBox("予期しないエラーが発生しました。", MB_ICONERROR);
  }
}

}  // namespace qm::dialogs
