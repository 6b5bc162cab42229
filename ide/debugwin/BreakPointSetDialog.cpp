/*
 * Asks for a breakpoint's file, line, condition and pass count in four editable boxes that offer
 * earlier entries. The setters fill the boxes before the dialog is shown. OK runs Accept, which
 * checks the two numbers, stores them, adds all four texts to their histories and only then closes
 * the dialog. File name and condition are read straight from their boxes, while the numbers live
 * in fields that change only through the setters or a successful Accept.
 */
#include "ide/debugwin/BreakPointSetDialog.h"

#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/windows/AppMessageBox.h"
#include "resources/BreakPointTexts.h"
#include "ui/DialogButtonRow.h"
#include "ui/FindNumberForm.h"
#include "ui/FormParts.h"

namespace qm {

using forms::Text;

namespace {

constexpr int32_t kHelpContext = 3009;

QComboBox* HistoryBox(QWidget* parent, const char* name, const TLineHistory* history) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  // Qt would otherwise add typed text to the drop-down by itself; new lines are to come from the
  // history, which Accept fills.
  box->setInsertPolicy(QComboBox::NoInsert);
  // Without a completer, typed text is not extended to an earlier entry that happens to begin the
  // same way.
  box->setCompleter(nullptr);
  if (history)
    for (const std::string& line : history->Lines()) box->addItem(QString::fromStdString(line));
  // Adding items to an empty box selects the first one; this clears it, so an old entry does not
  // pass for the current value.
  box->setCurrentIndex(-1);
  return box;
}

QLabel* Label(QWidget* parent, const char* name, const char* text, QComboBox* buddy) {
  auto* label = new QLabel(Text(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  // The buddy gets the keyboard focus when the label's shortcut key is used, if its text defines
  // one.
  label->setBuddy(buddy);
  return label;
}

void AddTo(TLineHistory* history, const QString& text) {
  if (history) history->Add(text.toStdString());
}

}  // namespace

TBreakPointSetDialog::TBreakPointSetDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("BreakPointSetDialog");
  SetHelpContext(kHelpContext);
  // The boxes are made before the labels, because each label needs its box as buddy. All of them
  // are children of the dialog, which deletes them.
  ComboBox1 = HistoryBox(this, "ComboBox1", BreakPointFileHistory.get());
  ComboBox2 = HistoryBox(this, "ComboBox2", BreakPointLineHistory.get());
  ComboBox3 = HistoryBox(this, "ComboBox3", BreakPointExprHistory.get());
  ComboBox4 = HistoryBox(this, "ComboBox4", BreakPointPassHistory.get());
  Label1 = Label(this, "Label1", kTextBreakPointFileLabel, ComboBox1);
  Label2 = Label(this, "Label2", kTextBreakPointLineLabel, ComboBox2);
  Label3 = Label(this, "Label3", kTextBreakPointConditionLabel, ComboBox3);
  Label4 = Label(this, "Label4", kTextBreakPointPassLabel, ComboBox4);
  Button1 = new QPushButton(Text(kTextBreakPointOK), this);
  Button2 = new QPushButton(Text(kTextBreakPointCancel), this);
  Button3 = new QPushButton(Text(kTextBreakPointHelp), this);
  Button1->setObjectName("Button1");
  Button2->setObjectName("Button2");
  Button3->setObjectName("Button3");

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(ComboBox1, 1, 0, 1, 2);
  fields->addWidget(Label2, 2, 0);
  fields->addWidget(ComboBox2, 3, 0);
  fields->addWidget(Label3, 4, 0);
  fields->addWidget(ComboBox3, 5, 0, 1, 2);
  fields->addWidget(Label4, 6, 0);
  fields->addWidget(ComboBox4, 7, 0);
  // Column 1 takes the spare width. The file and condition boxes span both columns and grow with
  // the dialog, while the line and pass boxes stay in column 0.
  fields->setColumnStretch(1, 1);
  auto* buttons = DialogButtonRow({Button1, Button2, Button3});
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 6, 8, 6);
  whole->addLayout(fields);
  whole->addLayout(buttons);
  resize(420, 240);
  SetDefaultButton(Button1);
  SetCancelButton(Button2);

  SetFileName({});
  SetLine(1);
  SetCondition({});
  SetPassCount(0);

  // OK does not set a result directly, so the dialog stays open while a number is refused.
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Accept(); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

std::string TBreakPointSetDialog::FileName() const { return ComboBox1->currentText().toStdString(); }

void TBreakPointSetDialog::SetFileName(const std::string& value) {
  ComboBox1->setEditText(QString::fromStdString(value));
}

void TBreakPointSetDialog::SetLine(int32_t value) {
  // Field and text are set together, so the field is valid even if the user never presses OK.
  line_ = value;
  ComboBox2->setEditText(QString::number(value));
}

std::string TBreakPointSetDialog::Condition() const { return ComboBox3->currentText().toStdString(); }

void TBreakPointSetDialog::SetCondition(const std::string& value) {
  ComboBox3->setEditText(QString::fromStdString(value));
}

void TBreakPointSetDialog::SetPassCount(int32_t value) {
  passCount_ = value;
  ComboBox4->setEditText(QString::number(value));
}

// The focus moves after the message box has closed, and the whole text is selected so that typing
// replaces it.
void TBreakPointSetDialog::Refuse(QComboBox* box, const char* message) {
  AppMessageBox(message, MB_OK | MB_ICONERROR);
  box->setFocus();
  if (box->lineEdit()) box->lineEdit()->selectAll();
}

void TBreakPointSetDialog::Accept() {
  // Text that is no whole number within 32 bits is out of range as much as a number below it.
  const std::optional<int32_t> line = LineNumberOf(ComboBox2->currentText());
  // The empty case is tested first, as the value may only be read when there is one. "abc" gives
  // no number and "0" is below 1, and both are refused.
  if (!line || *line < 1) {
    Refuse(ComboBox2, kTextBreakPointLineRange);
    return;
  }
  const std::optional<int32_t> passCount = LineNumberOf(ComboBox4->currentText());
  // Zero is allowed here, unlike for the line.
  if (!passCount || *passCount < 0) {
    Refuse(ComboBox4, kTextBreakPointPassRange);
    return;
  }
  // Nothing is stored until both numbers have passed, so a refused entry changes neither the
  // fields nor the histories.
  line_ = *line;
  passCount_ = *passCount;
  AddTo(BreakPointFileHistory.get(), ComboBox1->currentText());
  AddTo(BreakPointLineHistory.get(), ComboBox2->currentText());
  AddTo(BreakPointExprHistory.get(), ComboBox3->currentText());
  AddTo(BreakPointPassHistory.get(), ComboBox4->currentText());
  SetModalResult(TModalResult::mrOk);
}

}  // namespace qm
