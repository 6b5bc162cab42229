/*
 * Builds four option pages that follow one pattern: create the controls, lay them out, then bind
 * each one to a member of TEditorOption. The Bind calls are the only link made here between a
 * control and its option, and the classes override neither loading nor saving. A new control
 * therefore needs its widget, its place in the layout and its binding together.
 */
#include "ide/optdlg/EditOptEditFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/control/KernelValueRanges.h"
#include "ide/options/EditorOption.h"

namespace qm {

namespace {

// Shared by all four choice boxes of the Scroll page, so an entry added, removed or moved here
// affects each of them. The amounts run from largest to smallest.
constexpr const char* kPageScrollItems[] = {"4ページ",   "3ページ",   "2ページ",  "1ページ",
                                            "1/2ページ", "1/3ページ", "1/4ページ"};

}  // namespace

TEditOptGeneralFrame::TEditOptGeneralFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CxNumEdit1 = NewNumberEdit(this, "CxNumEdit1", 1, 32);
  RadioButton1 = NewRadioButton(this, "RadioButton1", "スペースを挿入");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "タブコードを挿入");
  RadioButton3 = NewRadioButton(this, "RadioButton3", "スペースを挿入");
  RadioButton4 = NewRadioButton(this, "RadioButton4", "タブコードを挿入");
  CheckBox1 = NewCheckBox(this, "CheckBox1", "空行の改行は空白を挿入しない");
  // Made without a parent; adding it to the column below hands over its ownership.
  auto* tabRow = new QFormLayout;
  auto* tabLabel = new QLabel(PageText("タブ幅:"), this);
  tabLabel->setBuddy(CxNumEdit1);
  tabRow->addRow(tabLabel, CxNumEdit1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(tabRow);
  // Each pair needs a group of its own, because Qt treats radio buttons under one parent as a
  // single exclusive set. The two pairs carry the same texts, so the group titles also tell them
  // apart.
  column->addWidget(NewRadioGroup(this, "空白の処理方法", {RadioButton1, RadioButton2}));
  column->addWidget(NewRadioGroup(this, "タブの処理方法", {RadioButton3, RadioButton4}));
  column->addWidget(CheckBox1);
  // Takes up the spare height, which keeps the controls together at the top of the page.
  column->addStretch();

  Bind(CxNumEdit1, &TEditorOption::TabLength);
  // The order inside the braces decides which value a button stands for, so swapping the two would
  // reverse the meaning of options already stored.
  Bind({RadioButton1, RadioButton2}, &TEditorOption::WhiteFillStyle);
  Bind({RadioButton3, RadioButton4}, &TEditorOption::TabStyle);
  Bind(CheckBox1, &TEditorOption::SmartReturn);
}

TEditOptCursorFrame::TEditOptCursorFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  RadioButton1 = NewRadioButton(this, "RadioButton1", "キャレットを移動");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "改行を行う");
  CheckBox1 = NewCheckBox(this, "CheckBox1", "フリーカーソル");
  CheckBox2 = NewCheckBox(this, "CheckBox2", "ループカーソル");
  CheckBox3 = NewCheckBox(this, "CheckBox3", "入力時にマウスカーソルを消す");
  CheckBox4 = NewCheckBox(this, "CheckBox4", "スクロールするとキャレットも移動");
  auto* column = new QVBoxLayout(this);
  column->addWidget(NewRadioGroup(this, "上書きモード時の改行方法", {RadioButton1, RadioButton2}));
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) column->addWidget(box);
  column->addStretch();

  // The option is set while a return in overwrite mode only moves the caret.
  Bind({RadioButton2, RadioButton1}, &TEditorOption::OWReturnStyle);
  Bind(CheckBox1, &TEditorOption::FreeCursor);
  Bind(CheckBox2, &TEditorOption::LoopCursor);
  Bind(CheckBox3, &TEditorOption::AutoHideCursor);
  Bind(CheckBox4, &TEditorOption::SyncScrollCursor);
}

TEditOptIndentFrame::TEditOptIndentFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  RadioButton1 = NewRadioButton(this, "RadioButton1", "スペースを挿入する");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "タブコードを挿入する");
  CheckBox1 = NewCheckBox(this, "CheckBox1", "オートインデントを行う");
  CheckBox2 = NewCheckBox(this, "CheckBox2", "バックスペースアンインデントを行う");
  auto* column = new QVBoxLayout(this);
  // This choice has its own option, IndentFillStyle, and is independent of the two similar pairs
  // on the general page.
  column->addWidget(NewRadioGroup(this, "インデントの処理方法", {RadioButton1, RadioButton2}));
  column->addWidget(CheckBox1);
  column->addWidget(CheckBox2);
  column->addStretch();

  Bind({RadioButton1, RadioButton2}, &TEditorOption::IndentFillStyle);
  Bind(CheckBox1, &TEditorOption::AutoIndent);
  Bind(CheckBox2, &TEditorOption::BSUnindent);
}

TEditOptScrollFrame::TEditOptScrollFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CheckBox1 = NewCheckBox(this, "CheckBox1", "Quarnel Mill がホイール処理とオートスクロール処理を行う");
  // The lower limit is fixed at 1, while the upper one follows the range shared with the editor
  // kernel, so a change there reaches this page too.
  CxNumEdit1 = NewNumberEdit(this, "CxNumEdit1", 1, kScrollCountRange.Max);
  ComboBox1 = NewChoiceBox(this, "ComboBox1", kPageScrollItems);
  ComboBox2 = NewChoiceBox(this, "ComboBox2", kPageScrollItems);
  ComboBox3 = NewChoiceBox(this, "ComboBox3", kPageScrollItems);
  ComboBox4 = NewChoiceBox(this, "ComboBox4", kPageScrollItems);
  auto* form = new QFormLayout;
  form->addRow(PageText("ホイールスクロール数:"), CxNumEdit1);
  form->addRow(PageText("水平ページスクロール数:"), ComboBox1);
  form->addRow(PageText("水平スキップスクロール数:"), ComboBox2);
  form->addRow(PageText("垂直ページスクロール数:"), ComboBox3);
  form->addRow(PageText("垂直スキップスクロール数:"), ComboBox4);
  auto* column = new QVBoxLayout(this);
  column->addWidget(CheckBox1);
  column->addLayout(form);
  column->addStretch();

  // Checked, the program scrolls by the wheel itself instead of the system.
  BindInverted(CheckBox1, &TEditorOption::OSWheel);
  Bind(CxNumEdit1, &TEditorOption::WheelScrollCount);
  // The boxes are bound in the order of the form rows: horizontal page, horizontal skip, vertical
  // page, vertical skip. All four look alike, so a label and its binding must be moved together.
  Bind(ComboBox1, &TEditorOption::HorzPageScroll);
  Bind(ComboBox2, &TEditorOption::HorzSkipScroll);
  Bind(ComboBox3, &TEditorOption::VertPageScroll);
  Bind(ComboBox4, &TEditorOption::VertSkipScroll);
}

}  // namespace qm
