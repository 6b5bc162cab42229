/*
 * Carries the find and replace properties into a modal form and copies the user's choices back
 * when it closes with OK. Execute makes the form that suits its class and hands it to Run, which
 * calls the virtual FillForm and ReadForm around ShowModal. The replace dialog extends both steps,
 * running the base part first.
 */
#include "ui/CoolFindDialog.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QStringList>

#include "ui/CoolFindForm.h"

namespace qm {

namespace {

QStringList Items(const std::vector<std::string>& lines) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) items.append(QString::fromStdString(line));
  return items;
}

// The history in the list, the text in the edit field, whether or not the history holds it.
void FillCombo(QComboBox& combo, const std::vector<std::string>& history, const std::string& text) {
  combo.clear();
  combo.addItems(Items(history));
  // Must come last: Qt selects the first item added to an empty combo box, so with history "b",
  // "a" and an empty text the field would otherwise show "b".
  combo.setEditText(QString::fromStdString(text));
}

}  // namespace

TCoolFindDialog::TCoolFindDialog(TComponent* owner) : TComponent(owner) {}

bool TCoolFindDialog::Execute() {
  std::unique_ptr<TCoolFindForm> form(MakeForm<TCoolFindForm>(this));
  return Run(*form);
}

bool TCoolFindDialog::Run(TCoolFindForm& form) {
  FillForm(form);
  if (form.ShowModal() != TModalResult::mrOk) return false;
  ReadForm(form);
  return true;
}

void TCoolFindDialog::FillForm(TCoolFindForm& form) {
  FillCombo(*form.ComboBox1, findHistory_, findText_);
  form.ApplyOptions(options_);
  form.SetPosition(position_);
  form.SetHelpContext(helpContext_);
}

void TCoolFindDialog::ReadForm(const TCoolFindForm& form) {
  findText_ = form.ComboBox1->currentText().toStdString();
  options_ = form.ReadOptions();
  position_ = form.Position();
  // Kept apart from frDown: pressing search up while search down is the default leaves frDown set
  // but makes this false.
  searchDown_ = form.Direction() == TCoolFindForm::TDirection::Down;
}

bool TCoolReplaceDialog::Execute() {
  std::unique_ptr<TCoolReplaceForm> form(MakeForm<TCoolReplaceForm>(this));
  return Run(*form);
}

void TCoolReplaceDialog::FillForm(TCoolFindForm& form) {
  TCoolFindDialog::FillForm(form);
  // The cast is unchecked, so form must be a TCoolReplaceForm, as Execute passes.
  auto& replaceForm = static_cast<TCoolReplaceForm&>(form);
  replaceForm.CheckBox4->setChecked(queryReplacing_);
  FillCombo(*replaceForm.ComboBox2, replaceHistory_, replaceText_);
}

void TCoolReplaceDialog::ReadForm(const TCoolFindForm& form) {
  TCoolFindDialog::ReadForm(form);
  const auto& replaceForm = static_cast<const TCoolReplaceForm&>(form);
  queryReplacing_ = replaceForm.CheckBox4->isChecked();
  replaceText_ = replaceForm.ComboBox2->currentText().toStdString();
}

}  // namespace qm
