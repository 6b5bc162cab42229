#include "ide/runset/MemoDialog.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/runset/MemoDialogSize.h"
#include "platform/gui/LogFont.h"

namespace qm {

QFont MemoDialogFont() {
  QFont font(QString::fromStdString(SubstituteFaceName("ＭＳ Ｐゴシック")));
  font.setPixelSize(12);
  return font;
}

TMemoDialog::TMemoDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("MemoDialog");
  setFont(MemoDialogFont());
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* memoLayout = new QVBoxLayout(Panel1);
  memoLayout->setContentsMargins(4, 4, 4, 0);
  memoLayout->addWidget(Memo1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(QString::fromUtf8("キャンセル"), Panel2);
  Button2->setObjectName("Button2");
  Button3 = new QPushButton(QString::fromUtf8("ヘルプ(&H)"), Panel2);
  Button3->setObjectName("Button3");
  auto* buttons = new QHBoxLayout(Panel2);
  buttons->setContentsMargins(4, 4, 4, 4);
  buttons->addStretch(1);
  for (QPushButton* button : {Button1, Button2, Button3}) {
    // Enter in the memo starts a new line; only a click ends the dialog.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->setSpacing(0);
  whole->addWidget(Panel1, 1);
  whole->addWidget(Panel2);
  SetCancelButton(Button2);

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });

  // The memo's size is the user's: the dialog may grow and shrink freely.
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
  setMinimumSize(kMemoDialogSmallestSide, kMemoDialogSmallestSide);
  resize(SharedMemoDialogSize(*this));
}

std::string TMemoDialog::Text() const { return Memo1->toPlainText().toStdString(); }

void TMemoDialog::SetText(const std::string& text) { Memo1->setPlainText(QString::fromStdString(text)); }

void TMemoDialog::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) {
    KeepMemoDialogSize(*this);
  }
  TModalChildForm::hideEvent(event);
}

}  // namespace qm
