/*
 * Edits the global RunOption on three tabs: input and output, CGI request and character codes. The
 * constructor builds the pages and fills them once through ShowOption; the edits then stay in the
 * controls until OK calls WriteOption, and cancel leaves the option alone. ShowOption and
 * WriteOption mirror each other control by control, so a new setting needs a line in both. When
 * RunOption is null both return at once, and the dialog opens with its controls unset.
 */
#include "ide/dialogs/RunOptionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ide/GlobalObjects.h"
#include "ide/dialogs/DialogParts.h"
#include "ide/windows/CharCodeLists.h"
#include "ui/DialogButtonRow.h"

namespace qm {

using dialogs::Named;
using dialogs::Text;

namespace {

constexpr int32_t kRunOptionHelpContext = 3010;
// The position is the index used with CharCodeToIndex and IndexToCharCode, so the order here must
// match theirs.
constexpr const char* kCodeNames[] = {"SJIS", "JIS", "EUC", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"};

// Qt makes radio buttons exclusive among those with the same parent. The callers create the
// buttons on the page, and adding them to the group's layout moves them under the group box.
// Without that move the input and output buttons of the run page would form one set, and choosing
// an output would clear the input.
QGroupBox* RadioGroup(QWidget* parent, const char* caption, std::initializer_list<QRadioButton*> buttons) {
  auto* group = new QGroupBox(Text(caption), parent);
  auto* column = new QVBoxLayout(group);
  for (QRadioButton* button : buttons) column->addWidget(button);
  return group;
}

// The first checked button decides; with neither of the first two, the third value.
template <class T>
T ChosenOf(const QRadioButton& first, const QRadioButton& second, T firstValue, T secondValue, T thirdValue) {
  // The third button needs no parameter, as its value is what remains. With RadioButton6 checked,
  // neither RadioButton4 nor RadioButton5 is, and WriteOption gets osBrowser. A group with no
  // button checked would give the third value too; ShowOption prevents that by checking one button
  // in each group.
  if (first.isChecked()) return firstValue;
  if (second.isChecked()) return secondValue;
  return thirdValue;
}

QComboBox* CodeBox(QWidget* parent, const char* name) {
  auto* box = Named(new QComboBox(parent), name);
  // The box is not editable, so a choice is fully described by its index, which is what CodeOf
  // reads.
  for (const char* code : kCodeNames) box->addItem(QString::fromLatin1(code));
  return box;
}

// A code the list cannot show (none, say) stays as it is while its entry is left alone, so
// that OK without changes changes nothing.
TCharCode CodeOf(const QComboBox& box, TCharCode current) {
  // ShowOption set the box from the same conversion, so an equal index means the entry is the one
  // shown at the start. Converting the index back could give another code than the current one,
  // which is why current itself is returned.
  if (CharCodeToIndex(current) == box.currentIndex()) return current;
  return IndexToCharCode(box.currentIndex());
}

}  // namespace

TRunOptionDialog::TRunOptionDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("RunOptionDialog");
  SetCaption(Text("実行 オプション"));
  SetHelpContext(kRunOptionHelpContext);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // The page makers assign the controls that ShowOption and WriteOption use, so all three must
  // have run before ShowOption at the end.
  PageControl1->addTab(MakeRunPage(), Text("入出力"));
  PageControl1->addTab(MakeCGIPage(), Text("CGI"));
  PageControl1->addTab(MakeCodePage(), Text("文字コード"));
  // Sits on the form and not on a tab, since it concerns the settings of all pages. ShowOption
  // does not set it, so it starts unchecked in each new dialog.
  CheckBox2 = Named(new QCheckBox(Text("デフォルト"), this), "CheckBox2");
  OKButton = Named(new QPushButton(Text("OK"), this), "Button1");
  CancelButton = Named(new QPushButton(Text("キャンセル"), this), "Button2");
  HelpButton = Named(new QPushButton(Text("ヘルプ(&H)"), this), "Button3");

  auto* bottom = DialogButtonRow({OKButton, CancelButton, HelpButton});
  // Index 0 puts the check box at the start of the row, ahead of what DialogButtonRow placed
  // there.
  bottom->insertWidget(0, CheckBox2);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addWidget(PageControl1);
  whole->addLayout(bottom);
  SetDefaultButton(OKButton);
  SetCancelButton(CancelButton);

  QObject::connect(OKButton, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      WriteOption();
      // Runs after WriteOption, so that RunOption already holds the edits when the defaults are
      // saved. If either step throws, mrOk is not set and Guarded shows the error.
      if (CheckBox2->isChecked() && RunOption) SaveDefaultRunSetting();
      SetModalResult(TModalResult::mrOk);
    });
  });
  QObject::connect(CancelButton, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
  // The only time the controls are filled: RunOption has to be in place before the dialog is made,
  // and later changes to it do not show here.
  ShowOption();
  adjustSize();
}

QWidget* TRunOptionDialog::MakeRunPage() {
  auto* page = new QWidget;
  CheckBox1 = Named(new QCheckBox(Text("入出力に総合環境を使う(&I)"), page), "CheckBox1");
  RadioButton1 = Named(new QRadioButton(Text("テキスト(&T)"), page), "RadioButton1");
  RadioButton2 = Named(new QRadioButton(Text("ファイル(&F)"), page), "RadioButton2");
  RadioButton3 = Named(new QRadioButton(Text("&CGI"), page), "RadioButton3");
  RadioButton4 = Named(new QRadioButton(Text("テキスト(&O)"), page), "RadioButton4");
  RadioButton5 = Named(new QRadioButton(Text("ファイル(&D)"), page), "RadioButton5");
  RadioButton6 = Named(new QRadioButton(Text("ブラウザ(&B)"), page), "RadioButton6");
  CheckBox10 = Named(new QCheckBox(Text("テキスト出力をキャッシュする(&X)"), page), "CheckBox10");
  CheckBox6 = Named(new QCheckBox(Text("%ENV の初期化を行う(&I)"), page), "CheckBox6");
  CheckBox7 = Named(new QCheckBox(Text("Perl が設定する %ENV を消去する(&E)"), page), "CheckBox7");

  auto* sources = new QHBoxLayout;
  sources->addWidget(RadioGroup(page, "入力ソース", {RadioButton1, RadioButton2, RadioButton3}));
  sources->addWidget(RadioGroup(page, "出力ソース", {RadioButton4, RadioButton5, RadioButton6}));
  auto* column = new QVBoxLayout(page);
  column->addWidget(CheckBox1);
  column->addLayout(sources);
  for (QCheckBox* box : {CheckBox10, CheckBox6, CheckBox7}) column->addWidget(box);
  column->addStretch();
  return page;
}

QWidget* TRunOptionDialog::MakeCGIPage() {
  auto* page = new QWidget;
  RadioButton7 = Named(new QRadioButton(Text("&GET"), page), "RadioButton7");
  RadioButton8 = Named(new QRadioButton(Text("&POST"), page), "RadioButton8");
  RadioButton9 = Named(new QRadioButton(Text("&HEAD"), page), "RadioButton9");
  CheckBox5 = Named(new QCheckBox(Text("&URL エンコードを行う"), page), "CheckBox5");
  Edit1 = Named(new QLineEdit(page), "Edit1");
  Edit2 = Named(new QLineEdit(page), "Edit2");
  CheckBox9 = Named(new QCheckBox(Text("Cookie を受けたら Cookie を自動更新する(&U)"), page), "CheckBox9");
  CheckBox8 = Named(new QCheckBox(Text("Cookie を使用する(&X)"), page), "CheckBox8");

  auto* joins = new QFormLayout;
  auto* combinater = new QLabel(Text("コンビネーター(&C):"), page);
  // The label's "&C" shortcut needs a buddy to move the focus to. QFormLayout sets one itself only
  // when a row is added with a plain string, not with a ready-made label.
  combinater->setBuddy(Edit1);
  auto* separater = new QLabel(Text("セパレーター(&S):"), page);
  separater->setBuddy(Edit2);
  joins->addRow(combinater, Edit1);
  joins->addRow(separater, Edit2);
  auto* column = new QVBoxLayout(page);
  column->addWidget(RadioGroup(page, "メソッドタイプ", {RadioButton7, RadioButton8, RadioButton9}));
  column->addWidget(CheckBox5);
  column->addLayout(joins);
  column->addWidget(CheckBox9);
  column->addWidget(CheckBox8);
  column->addStretch();
  return page;
}

QWidget* TRunOptionDialog::MakeCodePage() {
  auto* page = new QWidget;
  // The three boxes hold the same list and differ only in the option they stand for: debugger,
  // input and output, in the order ShowOption and WriteOption handle them.
  ComboBox1 = CodeBox(page, "ComboBox1");
  ComboBox2 = CodeBox(page, "ComboBox2");
  ComboBox3 = CodeBox(page, "ComboBox3");
  auto* codes = new QFormLayout(page);
  codes->addRow(Text("デバッガ文字コード"), ComboBox1);
  codes->addRow(Text("入力ソース文字コード"), ComboBox2);
  codes->addRow(Text("出力ソース文字コード"), ComboBox3);
  return page;
}

void TRunOptionDialog::ShowOption() {
  if (!RunOption) return;
  // In each choice of a radio button below, the last button also takes any value not named in the
  // condition, just as ChosenOf falls back to its third value.
  const TRunOption& option = *RunOption;
  // The box asks whether the IDE handles input and output, the opposite of Console(): Console()
  // true leaves it unchecked. WriteOption negates it again.
  CheckBox1->setChecked(!option.Console());
  (option.InStyle() == TInStyle::isText   ? RadioButton1
   : option.InStyle() == TInStyle::isFile ? RadioButton2
                                          : RadioButton3)
      ->setChecked(true);
  (option.OutStyle() == TOutStyle::osText   ? RadioButton4
   : option.OutStyle() == TOutStyle::osFile ? RadioButton5
                                            : RadioButton6)
      ->setChecked(true);
  CheckBox10->setChecked(option.CacheOutput());
  CheckBox6->setChecked(option.InitEnv());
  CheckBox7->setChecked(option.ClearPerlEnv());
  (option.MethodType() == TCGIMethodType::mtGet    ? RadioButton7
   : option.MethodType() == TCGIMethodType::mtPost ? RadioButton8
                                                   : RadioButton9)
      ->setChecked(true);
  CheckBox5->setChecked(option.Encoded());
  Edit1->setText(QString::fromStdString(option.Combinater()));
  Edit2->setText(QString::fromStdString(option.Separater()));
  CheckBox9->setChecked(option.UpdateCookie());
  CheckBox8->setChecked(option.UseCookie());
  ComboBox1->setCurrentIndex(CharCodeToIndex(option.DebugCharCode()));
  ComboBox2->setCurrentIndex(CharCodeToIndex(option.InCharCode()));
  ComboBox3->setCurrentIndex(CharCodeToIndex(option.OutCharCode()));
}

void TRunOptionDialog::WriteOption() {
  // Without an option there is nothing to write, and OK still closes the dialog.
  if (!RunOption) return;
  TRunOption& option = *RunOption;
  // One batch: the option's listeners hear of the whole edit once, and of nothing when nothing
  // changed.
  option.BeginUpdate();
  option.SetConsole(!CheckBox1->isChecked());
  // With RadioButton2 checked, the first test fails and the second gives isFile.
  option.SetInStyle(ChosenOf(*RadioButton1, *RadioButton2, TInStyle::isText, TInStyle::isFile, TInStyle::isCGI));
  option.SetOutStyle(
      ChosenOf(*RadioButton4, *RadioButton5, TOutStyle::osText, TOutStyle::osFile, TOutStyle::osBrowser));
  option.SetCacheOutput(CheckBox10->isChecked());
  option.SetInitEnv(CheckBox6->isChecked());
  option.SetClearPerlEnv(CheckBox7->isChecked());
  option.SetMethodType(ChosenOf(*RadioButton7, *RadioButton8, TCGIMethodType::mtGet, TCGIMethodType::mtPost,
                                TCGIMethodType::mtHead));
  option.SetEncoded(CheckBox5->isChecked());
  // Both texts are taken as typed, without trimming, so a space counts and an emptied field is
  // stored as an empty string.
  option.SetCombinater(Edit1->text().toStdString());
  option.SetSeparater(Edit2->text().toStdString());
  option.SetUpdateCookie(CheckBox9->isChecked());
  option.SetUseCookie(CheckBox8->isChecked());
  // The current code is read before the setter replaces it. Each box must be paired with the
  // getter ShowOption filled it from, or CodeOf would compare its index with another setting's
  // code.
  option.SetDebugCharCode(CodeOf(*ComboBox1, option.DebugCharCode()));
  option.SetInCharCode(CodeOf(*ComboBox2, option.InCharCode()));
  option.SetOutCharCode(CodeOf(*ComboBox3, option.OutCharCode()));
  // Closes the batch opened above. A setter added later belongs before this call, or its change
  // would fall outside the batch.
  option.EndUpdate();
}

}  // namespace qm
