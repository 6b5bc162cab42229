/*
 * Stacks two captioned, editable drop-down boxes above the shared button row and gives each its
 * own text and history calls. The boxes do not affect each other, and the texts live in them
 * alone. FirstText and SecondText return what the boxes hold however the dialog was closed, so a
 * caller looks at the modal result before using them.
 */
#include "ide/dialogs/QuerySwitchDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ide/dialogs/DialogParts.h"
#include "ide/dialogs/QueryDialogParts.h"

namespace qm {

TQuerySwitchDialog::TQuerySwitchDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("QuerySwitchDialog");
  ComboBox1 = dialogs::GroupedDropDown(this, GroupBox1, "GroupBox1", "ComboBox1");
  ComboBox2 = dialogs::GroupedDropDown(this, GroupBox2, "GroupBox2", "ComboBox2");
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  // The pairs copy the pointers as they are now, so both GroupedDropDown calls must come before
  // the loop. Each group box gets its layout here because GroupedDropDown installs none.
  for (auto [group, box] : {std::pair{GroupBox1, ComboBox1}, std::pair{GroupBox2, ComboBox2}}) {
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(box);
    whole->addWidget(group);
  }
  dialogs::AddQueryButtons(*this, *whole, Button1, Button2, Button3);
  resize(400, sizeHint().height());
}

void TQuerySwitchDialog::SetLabels(const std::string& first, const std::string& second) {
  GroupBox1->setTitle(QString::fromStdString(first));
  GroupBox2->setTitle(QString::fromStdString(second));
}

void TQuerySwitchDialog::SetFirstText(const std::string& text) { ComboBox1->setEditText(QString::fromStdString(text)); }

void TQuerySwitchDialog::SetSecondText(const std::string& text) {
  ComboBox2->setEditText(QString::fromStdString(text));
}

std::string TQuerySwitchDialog::FirstText() const { return dialogs::TextOf(*ComboBox1); }

std::string TQuerySwitchDialog::SecondText() const { return dialogs::TextOf(*ComboBox2); }

// Order against SetFirstText does not matter: the refill keeps the text in the box.
void TQuerySwitchDialog::SetFirstHistory(const std::vector<std::string>& lines) {
  dialogs::SetDropDownLines(*ComboBox1, lines);
}

void TQuerySwitchDialog::SetSecondHistory(const std::vector<std::string>& lines) {
  dialogs::SetDropDownLines(*ComboBox2, lines);
}

}  // namespace qm
