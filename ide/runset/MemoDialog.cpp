/*
 * Adds OK, cancel and help buttons to the shared memo form and turns each click into a modal
 * result or a help call.
 */
#include "ide/runset/MemoDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace qm {

TMemoDialog::TMemoDialog(TComponent* owner, QWidget* parent) : TMemoDialogForm(owner, parent, "MemoDialog") {
  // Bars that are always shown keep the text area from changing size as the text grows.
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(QString::fromUtf8("キャンセル"), Panel2);
  Button2->setObjectName("Button2");
  Button3 = new QPushButton(QString::fromUtf8("ヘルプ(&H)"), Panel2);
  Button3->setObjectName("Button3");
  // Enter in the memo starts a new line; only a click ends the dialog.
  SetButtons({Button1, Button2, Button3});
  SetCancelButton(Button2);

  // TCGIParamFrame::EditText stores the text only on mrOk, so cancelling leaves the parameter's
  // value as it was.
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

}  // namespace qm
