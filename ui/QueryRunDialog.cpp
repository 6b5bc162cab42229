/*
 * Shows a request in read-only fields and turns the button pressed into an answer. The setters
 * only fill the fields, and nothing is read back from them, so they should be called before
 * Execute. Execute blocks in the modal loop; a button's handler stores the choice in answer_ and
 * sets the modal result, which ends that loop. Both values are needed: the result separates going
 * on from cancelling, and answer_ separates running from stepping.
 */
#include "ui/QueryRunDialog.h"
#include "ui/DialogButtonRow.h"
#include "ui/FormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

using forms::Named;
using forms::Text;

namespace {

constexpr int32_t kQueryRunHelpContext = 3021;

// Read-only rather than disabled, so the text can still be selected, copied and scrolled.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

TQueryRunDialog::TQueryRunDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("QueryRunDialog");
  SetCaption(Text("CGI 実行"));
  SetHelpContext(kQueryRunHelpContext);
  Edit1 = ReadOnlyEdit(this, "Edit1");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  Label1 = Named(new QLabel(this), "Label1");
  // The method text comes from the caller; as plain text, any markup in it is shown literally
  // instead of being rendered.
  Label1->setTextFormat(Qt::PlainText);
  Edit3 = ReadOnlyEdit(this, "Edit3");
  // The buttons' object names are numbered, unlike their members: a lookup by name finds RunButton
  // as "Button1".
  RunButton = Named(new QPushButton(Text("実行"), this), "Button1");
  StepButton = Named(new QPushButton(Text("ステップ実行"), this), "Button2");
  CancelButton = Named(new QPushButton(Text("キャンセル"), this), "Button3");
  HelpButton = Named(new QPushButton(Text("ヘルプ(&H)"), this), "Button4");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(Text("URL"), this), 0, 0);
  fields->addWidget(Edit1, 0, 1);
  fields->addWidget(new QLabel(Text("メソッドタイプ"), this), 1, 0);
  fields->addWidget(Label1, 1, 1);
  // Keeps the caption beside the first line of the tall memo instead of its middle.
  fields->addWidget(new QLabel(Text("POST データ"), this), 2, 0, Qt::AlignTop);
  fields->addWidget(Memo1, 2, 1);
  fields->addWidget(new QLabel(Text("実行スクリプト"), this), 3, 0);
  fields->addWidget(Edit3, 3, 1);
  // Extra width goes to the fields, not to the captions.
  fields->setColumnStretch(1, 1);
  auto* buttons = DialogButtonRow({RunButton, StepButton, CancelButton, HelpButton});
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 6, 8, 6);
  whole->addLayout(fields);
  whole->addLayout(buttons);
  resize(440, 260);
  SetDefaultButton(RunButton);
  SetCancelButton(CancelButton);

  QObject::connect(RunButton, &QPushButton::clicked, this, [this] { Answer(TQueryRunAnswer::Run); });
  QObject::connect(StepButton, &QPushButton::clicked, this, [this] { Answer(TQueryRunAnswer::Step); });
  QObject::connect(CancelButton, &QPushButton::clicked, this, [this] { Answer(TQueryRunAnswer::Cancel); });
  // Help goes around Answer, so it changes neither the stored answer nor the modal result.
  QObject::connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TQueryRunDialog::SetURL(const std::string& url) { Edit1->setText(QString::fromStdString(url)); }

// The bytes are decoded as UTF-8, so data in another encoding shows replacement characters. This
// affects only the display.
void TQueryRunDialog::SetPostData(const std::string& data) { Memo1->setPlainText(QString::fromStdString(data)); }

void TQueryRunDialog::SetMethodType(const std::string& method) { Label1->setText(QString::fromStdString(method)); }

void TQueryRunDialog::SetScript(const std::string& fileName) { Edit3->setText(QString::fromStdString(fileName)); }

// Run and Step both give mrOk; the enum's numbers are not used as the result. This private
// overload shares its name with the public getter and is told apart by its argument.
void TQueryRunDialog::Answer(TQueryRunAnswer answer) {
  answer_ = answer;
  SetModalResult(answer == TQueryRunAnswer::Cancel ? TModalResult::mrCancel : TModalResult::mrOk);
}

TQueryRunAnswer TQueryRunDialog::Execute() {
  // The dialog can be executed again, and a choice from an earlier run must not survive.
  answer_ = TQueryRunAnswer::Cancel;
  // A close by the window's frame or Escape leaves the answer at cancel.
  if (ShowModal() != TModalResult::mrOk) answer_ = TQueryRunAnswer::Cancel;
  // The same value stays readable through Answer() until the next Execute.
  return answer_;
}

}  // namespace qm
