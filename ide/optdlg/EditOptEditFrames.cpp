#include "ide/optdlg/EditOptEditFrames.h"

#include <algorithm>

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

QString Utf8(const char* text) { return QString::fromUtf8(text); }

TWhiteSpaceStyle StyleOf(const QRadioButton* tabs) {
  return tabs->isChecked() ? TWhiteSpaceStyle::wsTab : TWhiteSpaceStyle::wsSpace;
}

void ShowStyle(TWhiteSpaceStyle style, QRadioButton* spaces, QRadioButton* tabs) {
  (style == TWhiteSpaceStyle::wsTab ? tabs : spaces)->setChecked(true);
}

constexpr const char* kPageScrollItems[] = {"4ページ",   "3ページ",   "2ページ",  "1ページ",
                                            "1/2ページ", "1/3ページ", "1/4ページ"};

QComboBox* NewScrollBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  for (const char* item : kPageScrollItems) box->addItem(Utf8(item));
  return box;
}

TPageScrollKind KindOf(const QComboBox* box) {
  const int index = std::clamp(box->currentIndex(), 0, TEnumLast<TPageScrollKind>::value);
  return static_cast<TPageScrollKind>(index);
}

void ShowKind(QComboBox* box, TPageScrollKind kind) { box->setCurrentIndex(static_cast<int>(kind)); }

}  // namespace

TEditOptGeneralFrame::TEditOptGeneralFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CxNumEdit1 = NewNumberEdit(this, "CxNumEdit1", 1, 32);
  RadioButton1 = NewRadioButton(this, "RadioButton1", "スペースを挿入");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "タブコードを挿入");
  RadioButton3 = NewRadioButton(this, "RadioButton3", "スペースを挿入");
  RadioButton4 = NewRadioButton(this, "RadioButton4", "タブコードを挿入");
  CheckBox1 = NewCheckBox(this, "CheckBox1", "空行の改行は空白を挿入しない");
  auto* tabRow = new QFormLayout;
  auto* tabLabel = new QLabel(Utf8("タブ幅:"), this);
  tabLabel->setBuddy(CxNumEdit1);
  tabRow->addRow(tabLabel, CxNumEdit1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(tabRow);
  column->addWidget(NewRadioGroup(this, "空白の処理方法", {RadioButton1, RadioButton2}));
  column->addWidget(NewRadioGroup(this, "タブの処理方法", {RadioButton3, RadioButton4}));
  column->addWidget(CheckBox1);
  column->addStretch();
}

void TEditOptGeneralFrame::LoadOptions(const TEditorOption& options) {
  SetNumber(*CxNumEdit1, options.TabLength);
  ShowStyle(options.WhiteFillStyle, RadioButton1, RadioButton2);
  ShowStyle(options.TabStyle, RadioButton3, RadioButton4);
  CheckBox1->setChecked(options.SmartReturn);
}

void TEditOptGeneralFrame::SaveOptions(TEditorOption& options) const {
  options.TabLength = NumberOf(*CxNumEdit1);
  options.WhiteFillStyle = StyleOf(RadioButton2);
  options.TabStyle = StyleOf(RadioButton4);
  options.SmartReturn = CheckBox1->isChecked();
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
}

void TEditOptCursorFrame::LoadOptions(const TEditorOption& options) {
  (options.OWReturnStyle ? RadioButton1 : RadioButton2)->setChecked(true);
  CheckBox1->setChecked(options.FreeCursor);
  CheckBox2->setChecked(options.LoopCursor);
  CheckBox3->setChecked(options.AutoHideCursor);
  CheckBox4->setChecked(options.SyncScrollCursor);
}

void TEditOptCursorFrame::SaveOptions(TEditorOption& options) const {
  options.OWReturnStyle = RadioButton1->isChecked();
  options.FreeCursor = CheckBox1->isChecked();
  options.LoopCursor = CheckBox2->isChecked();
  options.AutoHideCursor = CheckBox3->isChecked();
  options.SyncScrollCursor = CheckBox4->isChecked();
}

TEditOptIndentFrame::TEditOptIndentFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  RadioButton1 = NewRadioButton(this, "RadioButton1", "スペースを挿入する");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "タブコードを挿入する");
  CheckBox1 = NewCheckBox(this, "CheckBox1", "オートインデントを行う");
  CheckBox2 = NewCheckBox(this, "CheckBox2", "バックスペースアンインデントを行う");
  auto* column = new QVBoxLayout(this);
  column->addWidget(NewRadioGroup(this, "インデントの処理方法", {RadioButton1, RadioButton2}));
  column->addWidget(CheckBox1);
  column->addWidget(CheckBox2);
  column->addStretch();
}

void TEditOptIndentFrame::LoadOptions(const TEditorOption& options) {
  ShowStyle(options.IndentFillStyle, RadioButton1, RadioButton2);
  CheckBox1->setChecked(options.AutoIndent);
  CheckBox2->setChecked(options.BSUnindent);
}

void TEditOptIndentFrame::SaveOptions(TEditorOption& options) const {
  options.IndentFillStyle = StyleOf(RadioButton2);
  options.AutoIndent = CheckBox1->isChecked();
  options.BSUnindent = CheckBox2->isChecked();
}

TEditOptScrollFrame::TEditOptScrollFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CheckBox1 = NewCheckBox(this, "CheckBox1", "Quarnel Mill がホイール処理とオートスクロール処理を行う");
  CxNumEdit1 = NewNumberEdit(this, "CxNumEdit1", 1, kScrollCountRange.Max);
  ComboBox1 = NewScrollBox(this, "ComboBox1");
  ComboBox2 = NewScrollBox(this, "ComboBox2");
  ComboBox3 = NewScrollBox(this, "ComboBox3");
  ComboBox4 = NewScrollBox(this, "ComboBox4");
  auto* form = new QFormLayout;
  form->addRow(Utf8("ホイールスクロール数:"), CxNumEdit1);
  form->addRow(Utf8("水平ページスクロール数:"), ComboBox1);
  form->addRow(Utf8("水平スキップスクロール数:"), ComboBox2);
  form->addRow(Utf8("垂直ページスクロール数:"), ComboBox3);
  form->addRow(Utf8("垂直スキップスクロール数:"), ComboBox4);
  auto* column = new QVBoxLayout(this);
  column->addWidget(CheckBox1);
  column->addLayout(form);
  column->addStretch();
}

void TEditOptScrollFrame::LoadOptions(const TEditorOption& options) {
  CheckBox1->setChecked(!options.OSWheel);
  SetNumber(*CxNumEdit1, options.WheelScrollCount);
  ShowKind(ComboBox1, options.HorzPageScroll);
  ShowKind(ComboBox2, options.HorzSkipScroll);
  ShowKind(ComboBox3, options.VertPageScroll);
  ShowKind(ComboBox4, options.VertSkipScroll);
}

void TEditOptScrollFrame::SaveOptions(TEditorOption& options) const {
  options.OSWheel = !CheckBox1->isChecked();
  options.WheelScrollCount = NumberOf(*CxNumEdit1);
  options.HorzPageScroll = KindOf(ComboBox1);
  options.HorzSkipScroll = KindOf(ComboBox2);
  options.VertPageScroll = KindOf(ComboBox3);
  options.VertSkipScroll = KindOf(ComboBox4);
}

}  // namespace qm
