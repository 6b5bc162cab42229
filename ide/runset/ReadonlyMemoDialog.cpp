/*
 * Makes the shared memo form read-only and gives it an OK and a help button; the text comes in
 * through SetText.
 */
#include "ide/runset/ReadonlyMemoDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace qm {

TReadonlyMemoDialog::TReadonlyMemoDialog(TComponent* owner, QWidget* parent)
    : TMemoDialogForm(owner, parent, "ReadonlyMemoDialog") {
  Memo1->setReadOnly(true);

  Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(QString::fromUtf8("ヘルプ(&H)"), Panel2);
  Button2->setObjectName("Button2");
  SetButtons({Button1, Button2});
  Button1->setDefault(true);
  // OK is the default and the cancel button alike, as there is no change to discard, and its click
  // gives mrOk.
  SetCancelButton(Button1);

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

}  // namespace qm
