/*
 * Builds the controls the query dialogs have in common and hands them back through reference
 * parameters and the return value. GroupedDropDown installs no layout in its group box, so the
 * caller has to; AddQueryButtons appends its row to the layout it is given.
 */
#include "ide/dialogs/QueryDialogParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/dialogs/DialogParts.h"
#include "ui/ApplicationHelp.h"
#include "ui/DialogButtonRow.h"
#include "ui/ModalChildForm.h"

namespace qm::dialogs {

QComboBox* GroupedDropDown(QWidget* parent, QGroupBox*& group, const char* groupName, const char* boxName) {
  group = Named(new QGroupBox(parent), groupName);
  auto* box = Named(new QComboBox(group), boxName);
  box->setEditable(true);
  // Keeps Enter from adding the typed text to the list, which the caller fills with history lines.
  box->setInsertPolicy(QComboBox::NoInsert);
  // Typed text stays as typed: completed to an older entry, OK would keep what the user did not type.
  box->setCompleter(nullptr);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return box;
}

void AddQueryButtons(TModalChildForm& form, QVBoxLayout& layout, QPushButton*& ok, QPushButton*& cancel,
                     QPushButton*& help) {
  ok = Named(new QPushButton(Text("OK"), &form), "Button1");
  cancel = Named(new QPushButton(Text("キャンセル"), &form), "Button2");
  help = Named(new QPushButton(Text("ヘルプ(&H)"), &form), "Button3");
  layout.addLayout(DialogButtonRow({ok, cancel, help}));
  form.SetDefaultButton(ok);
  form.SetCancelButton(cancel);
  // The form is also the context object of the connection, so Qt drops the slot with the form and
  // the captured reference is not used after it.
  QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.SetModalResult(TModalResult::mrOk); });
  QObject::connect(cancel, &QPushButton::clicked, &form, [&form] { form.SetModalResult(TModalResult::mrCancel); });
  QObject::connect(help, &QPushButton::clicked, &form, [&form] {
    // Context 0 counts as no help page, and the button then does nothing.
    if (form.HelpContext() != 0) ShowHelpContext(form.HelpContext());
  });
}

}  // namespace qm::dialogs
