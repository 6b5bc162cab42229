/*
 * Builds the watch form in code and translates between its controls and a TWatchDialogValues. The
 * caller fills the controls with SetValues, runs the dialog and reads them back with GetValues,
 * which looks only at the controls and not at how the dialog was closed. Position carries meaning
 * throughout: a radio button's index is the style's number, and a code list's index is what the
 * CharCodeLists conversions work with. The watch history is read once during construction and
 * added to only on OK.
 */
#include "ide/debugwin/WatchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ide/GlobalHistory.h"
#include "ide/windows/CharCodeLists.h"
#include "resources/WatchWindowTexts.h"
#include "ui/DialogButtonRow.h"
#include "ui/FormParts.h"

namespace qm {

using forms::Named;
using forms::Text;

namespace {

// Entries go in unsorted, in the array's order, because the selected index is later converted to a
// character code. The array reference makes a table of other than five entries fail to compile.
QComboBox* CodeList(QWidget* parent, const char* name, const char* const (&entries)[5]) {
  auto* list = Named(new QComboBox(parent), name);
  for (const char* entry : entries) list->addItem(Text(entry));
  list->setCurrentIndex(0);
  return list;
}

}  // namespace

TWatchDialog::TWatchDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("WatchDialog");
  SetCaption(Text(kTextWatchDialogCaption));
  SetHelpContext(kWatchDialogHelpContext);

  Label1 = Named(new QLabel(Text(kTextWatchExpressionLabel), this), "Label1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->setEditable(true);
  // Without this, pressing Enter in the edit field would add the typed text to the list; the list
  // should come from the history alone.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // An editable combo box gets a completer by default, which would finish typed expressions from
  // older ones.
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setMinimumWidth(280);
  Label1->setBuddy(ComboBox1);
  if (WatchHistory)
    for (const std::string& line : WatchHistory->Lines()) ComboBox1->addItem(QString::fromStdString(line));
  // Adding the first item to an empty combo box selects it and shows its text, so the field is
  // cleared after filling.
  ComboBox1->setEditText(QString());
  CheckBox1 = Named(new QCheckBox(Text(kTextWatchEnabled), this), "CheckBox1");
  CheckBox1->setChecked(true);

  GroupBox1 = Named(new QGroupBox(Text(kTextWatchStyleGroup), this), "GroupBox1");
  auto* styles = new QGridLayout(GroupBox1);
  for (size_t i = 0; i < RadioButtons.size(); ++i) {
    auto* button = new QRadioButton(Text(kTextWatchStyles[i]), GroupBox1);
    button->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
    // Fills two columns of three from top to bottom: index 4 goes to row 1, column 1. Reordering
    // the texts would change which style a button stands for.
    styles->addWidget(button, static_cast<int>(i % 3), static_cast<int>(i / 3));
    RadioButtons[i] = button;
  }
  RadioButtons[0]->setChecked(true);

  GroupBox2 = Named(new QGroupBox(Text(kTextWatchCharCodeGroup), this), "GroupBox2");
  ComboBox3 = CodeList(GroupBox2, "ComboBox3", kTextWatchCharCodes);
  (new QVBoxLayout(GroupBox2))->addWidget(ComboBox3);
  GroupBox3 = Named(new QGroupBox(Text(kTextWatchResultCodeGroup), this), "GroupBox3");
  ComboBox4 = CodeList(GroupBox3, "ComboBox4", kTextWatchResultCodes);
  (new QVBoxLayout(GroupBox3))->addWidget(ComboBox4);

  Button1 = Named(new QPushButton(Text(kTextWatchOK), this), "Button1");
  Button2 = Named(new QPushButton(Text(kTextWatchCancel), this), "Button2");
  Button3 = Named(new QPushButton(Text(kTextWatchHelp), this), "Button3");

  auto* expression = new QHBoxLayout;
  expression->addWidget(Label1);
  expression->addWidget(ComboBox1, 1);
  auto* codes = new QHBoxLayout;
  codes->addWidget(GroupBox2);
  codes->addWidget(GroupBox3);
  auto* buttons = DialogButtonRow({Button1, Button2, Button3});
  // Only this layout is given the dialog; the rows made above have no parent until addLayout hands
  // them over.
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(expression);
  whole->addWidget(CheckBox1);
  whole->addWidget(GroupBox1);
  whole->addLayout(codes);
  whole->addLayout(buttons);
  SetDefaultButton(Button1);
  SetCancelButton(Button2);

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Accept(); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TWatchDialog::SetValues(const TWatchDialogValues& values) {
  ComboBox1->setEditText(QString::fromStdU16String(values.Expression));
  const auto style = static_cast<size_t>(values.Style);
  // Buttons sharing a parent exclude each other, so checking one clears the rest. A style outside
  // the six, including a negative one that the cast turns huge, leaves the present choice as it
  // is.
  if (style < RadioButtons.size()) RadioButtons[style]->setChecked(true);
  CheckBox1->setChecked(values.Enabled);
  ComboBox3->setCurrentIndex(CharCodeToListIndex(values.CharCode));
  ComboBox4->setCurrentIndex(CharCodeToListIndex(values.ResultCharCode));
}

TWatchDialogValues TWatchDialog::GetValues() const {
  TWatchDialogValues values;
  values.Expression = ComboBox1->currentText().toStdU16String();
  // Stands only if the loop finds no checked button.
  values.Style = static_cast<TWatchStyle>(kWatchStyleLast);
  for (size_t i = 0; i < RadioButtons.size(); ++i) {
    if (RadioButtons[i]->isChecked()) {
      values.Style = static_cast<TWatchStyle>(i);
      break;
    }
  }
  values.Enabled = CheckBox1->isChecked();
  values.CharCode = ListIndexToCharCode(ComboBox3->currentIndex());
  values.ResultCharCode = ListIndexToCharCode(ComboBox4->currentIndex());
  return values;
}

// The expression is recorded before the dialog closes; Cancel goes straight to its modal result
// and leaves the history alone.
void TWatchDialog::Accept() {
  if (WatchHistory) WatchHistory->Add(ComboBox1->currentText().toStdString());
  SetModalResult(TModalResult::mrOk);
}

}  // namespace qm
