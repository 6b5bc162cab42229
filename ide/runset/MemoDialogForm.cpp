/*
 * Builds the body the memo dialogs share: a stretching panel with an unwrapped memo above a panel
 * for buttons. The constructor leaves Panel2 without a layout, and a derived constructor fills it
 * through SetButtons. The size comes from the shared pair at construction and goes back to it when
 * the dialog hides.
 */
#include "ide/runset/MemoDialogForm.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/runset/MemoDialogSize.h"
#include "platform/gui/LogFont.h"
#include "ui/DialogButtonRow.h"

namespace qm {

QFont MemoDialogFont() {
  QFont font(QString::fromStdString(SubstituteFaceName("ＭＳ Ｐゴシック")));
  font.setPixelSize(12);
  return font;
}

TMemoDialogForm::TMemoDialogForm(TComponent* owner, QWidget* parent, const char* name)
    : TModalChildForm(owner, parent) {
  setObjectName(name);
  setFont(MemoDialogFont());
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* memoLayout = new QVBoxLayout(Panel1);
  memoLayout->setContentsMargins(4, 4, 4, 0);
  memoLayout->addWidget(Memo1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->setSpacing(0);
  // The stretch of 1 gives the memo all extra height, so Panel2 stays as high as its buttons ask.
  whole->addWidget(Panel1, 1);
  whole->addWidget(Panel2);

  // The memo's size is the user's: the dialog may grow and shrink freely.
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
  setMinimumSize(kMemoDialogSmallestSide, kMemoDialogSmallestSide);
  resize(SharedMemoDialogSize(*this));
}

void TMemoDialogForm::SetButtons(std::initializer_list<QPushButton*> buttons) {
  QHBoxLayout* row = DialogButtonRow(buttons);
  row->setContentsMargins(4, 4, 4, 4);
  // Setting the layout also makes the buttons children of Panel2. A widget keeps the layout it
  // already has, so this works once per dialog.
  Panel2->setLayout(row);
}

std::string TMemoDialogForm::Text() const { return Memo1->toPlainText().toStdString(); }

void TMemoDialogForm::SetText(const std::string& text) { Memo1->setPlainText(QString::fromStdString(text)); }

void TMemoDialogForm::hideEvent(QHideEvent* event) {
  // A spontaneous hide comes from the window system, as when minimising, and is no close.
  if (!event->spontaneous()) KeepMemoDialogSize(*this);
  TModalChildForm::hideEvent(event);
}

}  // namespace qm
