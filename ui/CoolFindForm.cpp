/*
 * Builds the find form, or with withReplace the larger replace form, and translates between option
 * sets and the state of its controls. ApplyOptions and SetPosition set the controls before the
 * form is shown; ReadOptions and Position derive the answers from them afterwards. Both search
 * buttons go through Search, which closes the form with mrOk only when there is text to find. In
 * the find form the replace controls stay null, so shared code tests CheckBox3 before using it.
 */
#include "ui/CoolFindForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include "resources/FindDialogTexts.h"
#include "ui/FormParts.h"

namespace qm {

using forms::Named;
using forms::Text;

namespace {

QComboBox* TextCombo(QWidget* parent, const char* name) {
  auto* combo = Named(new QComboBox(parent), name);
  // Must precede setCompleter: a combo box has a line edit, and the completer Qt gives it, only
  // once it is editable.
  combo->setEditable(true);
  // The history is the owner's: a typed text is not added to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // No completion from the history: "Foo" typed is sought as "Foo", not as a longer entry.
  combo->setCompleter(nullptr);
  combo->setMaxVisibleItems(16);
  return combo;
}

// Adds the option or leaves the set alone; it does not take one out, so the caller starts with an
// empty set.
void SetOption(TFindOptions& options, TFindOption option, bool set) {
  if (set) options.Include(option);
}

}  // namespace

TCoolFindForm::TCoolFindForm(TComponent* owner, QWidget* parent) : TCoolFindForm(owner, parent, false) {}

// The controls are children of the form or of a group box, so Qt deletes them with it and the
// member pointers own nothing. Qt's tab order follows the order of creation, so moving a block
// here also changes how the Tab key travels.
TCoolFindForm::TCoolFindForm(TComponent* owner, QWidget* parent, bool withReplace) : TModalChildForm(owner, parent) {
  setObjectName(withReplace ? "CoolReplaceForm" : "CoolFindForm");
  SetCaption(Text(withReplace ? kTextReplaceCaption : kTextFindCaption));

  // Made without a parent; whole takes it over in addLayout below, as it does lower, which in turn
  // takes boxes and buttons.
  auto* texts = new QGridLayout;
  Label1 = Named(new QLabel(Text(kTextFindTextLabel), this), "Label1");
  ComboBox1 = TextCombo(this, "ComboBox1");
  // The label's shortcut key, if its text has one, moves the focus to the field.
  Label1->setBuddy(ComboBox1);
  texts->addWidget(Label1, 0, 0);
  texts->addWidget(ComboBox1, 1, 0);
  if (withReplace) {
    Label2 = Named(new QLabel(Text(kTextReplaceTextLabel), this), "Label2");
    ComboBox2 = TextCombo(this, "ComboBox2");
    Label2->setBuddy(ComboBox2);
    texts->addWidget(Label2, 2, 0);
    texts->addWidget(ComboBox2, 3, 0);
  }

  GroupBox1 = Named(new QGroupBox(Text(kTextOptionsBox), this), "GroupBox1");
  auto* optionRows = new QVBoxLayout(GroupBox1);
  CheckBox1 = Named(new QCheckBox(Text(kTextMatchCase), GroupBox1), "CheckBox1");
  CheckBox2 = Named(new QCheckBox(Text(kTextWholeWord), GroupBox1), "CheckBox2");
  optionRows->addWidget(CheckBox1);
  optionRows->addWidget(CheckBox2);
  if (withReplace) {
    CheckBox3 = Named(new QCheckBox(Text(kTextReplaceAll), GroupBox1), "CheckBox3");
    CheckBox4 = Named(new QCheckBox(Text(kTextQueryReplacing), GroupBox1), "CheckBox4");
    optionRows->addWidget(CheckBox3);
    optionRows->addWidget(CheckBox4);
  }

  GroupBox2 = Named(new QGroupBox(Text(kTextScopeBox), this), "GroupBox2");
  auto* scopeRows = new QVBoxLayout(GroupBox2);
  RadioButton1 = Named(new QRadioButton(Text(kTextFromCursor), GroupBox2), "RadioButton1");
  RadioButton2 = Named(new QRadioButton(Text(kTextWholeFile), GroupBox2), "RadioButton2");
  RadioButton3 = Named(new QRadioButton(Text(kTextSelectionOnly), GroupBox2), "RadioButton3");
  // Radio buttons with the same parent exclude each other in Qt, so from here on exactly one is
  // checked. Position relies on that.
  RadioButton1->setChecked(true);
  for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) scopeRows->addWidget(radio);

  Button1 = Named(new QPushButton(Text(kTextSearchUp), this), "Button1");
  Button2 = Named(new QPushButton(Text(kTextSearchDown), this), "Button2");
  Button3 = Named(new QPushButton(Text(kTextCancel), this), "Button3");
  Button4 = Named(new QPushButton(Text(kTextHelp), this), "Button4");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {Button1, Button2, Button3, Button4}) {
    // Keeps a button from becoming the default merely by having the focus; the default is chosen
    // in ApplyOptions and read back in ReadOptions.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  SetCancelButton(Button3);

  auto* boxes = new QVBoxLayout;
  boxes->addWidget(GroupBox1);
  boxes->addWidget(GroupBox2);
  auto* lower = new QHBoxLayout;
  lower->addLayout(boxes, 1);
  lower->addLayout(buttons);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 6, 8, 6);
  whole->setSpacing(4);
  whole->addLayout(texts);
  whole->addLayout(lower, 1);
  for (QVBoxLayout* rows : {optionRows, scopeRows}) {
    rows->setContentsMargins(8, 2, 8, 2);
    rows->setSpacing(0);
  }
  // The form's own size, grown where the desktop's fonts need more so that no row is clipped.
  setFixedSize(QSize(320, withReplace ? 274 : 198).expandedTo(sizeHint()));

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Search(TDirection::Up); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { Search(TDirection::Down); });
  // Cancel does not go through Search, so an empty search text cannot keep the form open.
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button4, &QPushButton::clicked, this, [this] { ShowHelp(); });
  // Gives the form a defined state before the owner sets options: both boxes shown, enabled and
  // unchecked, search down as the default, help hidden. It needs the check boxes and buttons made
  // above.
  ApplyOptions(TFindOptions{TFindOption::frDown});
}

// Sets each state both ways, so a second call fully replaces the first. Hiding, disabling and
// checking are independent: frHideWholeWord with frWholeWord gives a hidden box that is still
// checked, and ReadOptions reports both.
void TCoolFindForm::ApplyOptions(TFindOptions options) {
  CheckBox1->setHidden(options.Contains(TFindOption::frHideMatchCase));
  CheckBox1->setEnabled(!options.Contains(TFindOption::frDisableMatchCase));
  CheckBox1->setChecked(options.Contains(TFindOption::frMatchCase));
  CheckBox2->setHidden(options.Contains(TFindOption::frHideWholeWord));
  CheckBox2->setEnabled(!options.Contains(TFindOption::frDisableWholeWord));
  CheckBox2->setChecked(options.Contains(TFindOption::frWholeWord));
  if (CheckBox3) CheckBox3->setChecked(options.Contains(TFindOption::frReplaceAll));
  SetDefaultButton(options.Contains(TFindOption::frDown) ? Button2 : Button1);
  Button4->setHidden(!options.Contains(TFindOption::frShowHelp));
}

// Runs after the form has closed, so it asks isHidden, the control's own flag; isVisible would be
// false for every control of a closed form. Likewise isEnabledTo(this) leaves the form's own
// enabled state out of the answer.
TFindOptions TCoolFindForm::ReadOptions() const {
  TFindOptions options;
  SetOption(options, TFindOption::frHideMatchCase, CheckBox1->isHidden());
  SetOption(options, TFindOption::frDisableMatchCase, !CheckBox1->isEnabledTo(this));
  SetOption(options, TFindOption::frMatchCase, CheckBox1->isChecked());
  SetOption(options, TFindOption::frHideWholeWord, CheckBox2->isHidden());
  SetOption(options, TFindOption::frDisableWholeWord, !CheckBox2->isEnabledTo(this));
  SetOption(options, TFindOption::frWholeWord, CheckBox2->isChecked());
  // The find form has no such box, so frReplaceAll given to it is not reported back.
  if (CheckBox3) SetOption(options, TFindOption::frReplaceAll, CheckBox3->isChecked());
  SetOption(options, TFindOption::frDown, DefaultButton() == Button2);
  SetOption(options, TFindOption::frShowHelp, !Button4->isHidden());
  return options;
}

TFindWhere TCoolFindForm::Position() const {
  if (RadioButton1->isChecked()) return TFindWhere::fwCurrent;
  if (RadioButton2->isChecked()) return TFindWhere::fwDocument;
  // Neither of the others is checked, so it must be RadioButton3.
  return TFindWhere::fwSelectArea;
}

// Checking one button unchecks the other two. A value outside the three cases leaves the choice as
// it was.
void TCoolFindForm::SetPosition(TFindWhere position) {
  switch (position) {
    case TFindWhere::fwCurrent:
      RadioButton1->setChecked(true);
      return;
    case TFindWhere::fwDocument:
      RadioButton2->setChecked(true);
      return;
    case TFindWhere::fwSelectArea:
      RadioButton3->setChecked(true);
      return;
  }
}

// An empty text beeps, returns the focus to the field and keeps the form open with direction_
// unchanged. A single space counts as text. The replacement text is not tested, so it may be
// empty.
void TCoolFindForm::Search(TDirection direction) {
  if (ComboBox1->currentText().isEmpty()) {
    Beep();
    ComboBox1->setFocus();
    return;
  }
  // Stored before the result is set, so Direction is right by the time ShowModal returns.
  direction_ = direction;
  SetModalResult(TModalResult::mrOk);
}

TCoolReplaceForm::TCoolReplaceForm(TComponent* owner, QWidget* parent) : TCoolFindForm(owner, parent, true) {}

}  // namespace qm
