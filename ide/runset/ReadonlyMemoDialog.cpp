#include "ide/runset/ReadonlyMemoDialog.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/runset/MemoDialog.h"
#include "ide/runset/MemoDialogSize.h"

namespace qm {

TReadonlyMemoDialog::TReadonlyMemoDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("ReadonlyMemoDialog");
  setFont(MemoDialogFont());
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* memoLayout = new QVBoxLayout(Panel1);
  memoLayout->setContentsMargins(4, 4, 4, 0);
  memoLayout->addWidget(Memo1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(QString::fromUtf8("ヘルプ(&H)"), Panel2);
  Button2->setObjectName("Button2");
  auto* buttons = new QHBoxLayout(Panel2);
  buttons->setContentsMargins(4, 4, 4, 4);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  Button1->setDefault(true);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->setSpacing(0);
  whole->addWidget(Panel1, 1);
  whole->addWidget(Panel2);
  SetCancelButton(Button1);

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { ShowHelp(); });

  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
  setMinimumSize(kMemoDialogSmallestSide, kMemoDialogSmallestSide);
  resize(SharedMemoDialogSize(*this));
}

std::string TReadonlyMemoDialog::Text() const { return Memo1->toPlainText().toStdString(); }

void TReadonlyMemoDialog::SetText(const std::string& text) { Memo1->setPlainText(QString::fromStdString(text)); }

void TReadonlyMemoDialog::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) KeepMemoDialogSize(*this);
  TModalChildForm::hideEvent(event);
}

}  // namespace qm
