/*
 * Shows the allowed range above an editable combo box and closes with mrOk only for a whole number
 * inside that range. LineNumberOf turns the typed text into a number or none, and Jump tests the
 * result against min_ and max_ before storing it in number_. ShowRange rewrites the range label
 * whenever a limit is set, so the text shown and the limits tested stay the same.
 */
#include "ui/FindNumberForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/rtl/Exception.h"
#include "resources/FindDialogTexts.h"
#include "ui/FormParts.h"

namespace qm {

using forms::Named;
using forms::Text;

namespace {

}  // namespace

std::optional<int32_t> LineNumberOf(const QString& text) {
  const QString number = text.trimmed();
  if (number.isEmpty()) return std::nullopt;
  // Only the digits 0 to 9 pass, with a sign in front if something follows it: "-12" and "+7" go
  // on, while "-", "1-2" and "1 2" give none.
  for (qsizetype i = 0; i < number.size(); ++i) {
    const QChar c = number[i];
    const bool sign = i == 0 && (c == u'+' || c == u'-') && number.size() > 1;
    if (!sign && !(c >= u'0' && c <= u'9')) return std::nullopt;
  }
  bool ok = false;
  // The digits may still be too many for an int: "2147483647" converts, "2147483648" clears ok and
  // gives none.
  const int value = number.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return static_cast<int32_t>(value);
}

TFindNumberForm::TFindNumberForm(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("FindNumberForm");
  SetCaption(Text(kTextFindNumberCaption));
  Label2 = Named(new QLabel(Text(kTextRangeLabel), this), "Label2");
  Label3 = Named(new QLabel(this), "Label3");
  Label1 = Named(new QLabel(Text(kTextLineNumberLabel), this), "Label1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->setEditable(true);
  // Typed text stays out of the drop-down list, which holds just what the dialog added from its
  // history.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // Without a completer, typing 1 is not filled up to a history entry such as 120. An editable
  // combo box is needed for this call, so it follows setEditable.
  ComboBox1->setCompleter(nullptr);
  Label1->setBuddy(ComboBox1);
  Button1 = Named(new QPushButton(Text(kTextJump), this), "Button1");
  Button2 = Named(new QPushButton(Text(kTextCancel), this), "Button2");
  Button3 = Named(new QPushButton(Text(kTextHelp), this), "Button3");

  auto* fields = new QGridLayout;
  fields->addWidget(Label2, 0, 0);
  fields->addWidget(Label3, 0, 1);
  fields->addWidget(Label1, 1, 0);
  fields->addWidget(ComboBox1, 1, 1);
  fields->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Button1, Button2, Button3}) {
    // With auto-default off, a button does not become a dialog's default merely by taking the
    // focus.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 6, 8, 6);
  whole->addLayout(fields);
  whole->addLayout(buttons);
  setFixedSize(254, 86);
  SetDefaultButton(Button1);
  SetCancelButton(Button2);
  ShowRange();

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Jump(); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TFindNumberForm::SetMin(int32_t min) {
  min_ = min;
  ShowRange();
}

void TFindNumberForm::SetMax(int32_t max) {
  max_ = max;
  ShowRange();
}

void TFindNumberForm::ShowRange() { Label3->setText(QString::fromStdString(Format(kTextRangeFormat, min_, max_))); }

void TFindNumberForm::Jump() {
  const std::optional<int32_t> value = LineNumberOf(ComboBox1->currentText());
  // Both ends belong to the range: with 1 and 500, the numbers 1 and 500 pass while 0 and 501 are
  // refused. A refusal returns before number_ or the modal result is touched, so the form stays
  // open with the text still there to correct.
  if (!value || *value < min_ || *value > max_) {
    ComboBox1->setFocus();
    Beep();
    return;
  }
  number_ = *value;
  SetModalResult(TModalResult::mrOk);
}

}  // namespace qm
