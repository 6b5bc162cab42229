/*
 * Builds a new form for every Execute, hands it the stored range, help context and history, and
 * takes the number back from it.
 */
#include "ui/FindNumberDialog.h"

#include <memory>

#include <QComboBox>
#include <QString>

#include "ui/FindNumberForm.h"

namespace qm {

TFindNumberDialog::TFindNumberDialog(TComponent* owner) : TComponent(owner) {}

bool TFindNumberDialog::Execute() {
  std::unique_ptr<TFindNumberForm> form(MakeForm<TFindNumberForm>(this));
  form->SetMax(max_);
  form->SetMin(min_);
  form->SetHelpContext(helpContext_);
  for (const std::string& line : history_) form->ComboBox1->addItem(QString::fromStdString(line));
  // The field starts empty, ready for a number.
  form->ComboBox1->setEditText(QString());
  // Any result other than mrOk leaves number_ as it was, so Number() still gives the earlier
  // value.
  if (form->ShowModal() != TModalResult::mrOk) return false;
  number_ = form->Number();
  return true;
}

}  // namespace qm
