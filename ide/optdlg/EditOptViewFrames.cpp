#include "ide/optdlg/EditOptViewFrames.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/optdlg/EditOptPreview.h"
#include "ide/options/EditorOption.h"

namespace qm {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// In the order of TMOXDrawMarkStyle.
constexpr const char* kMarkStyleItems[] = {"矩形",       "Ｕ字",       "点(左よせ)", "点(中央)",
                                           "点(右よせ)", "矢印(左よせ)", "矢印(中央)", "矢印(右よせ)",
                                           "三角(左よせ)", "三角(中央)", "三角(右よせ)"};

QComboBox* NewMarkStyleBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  for (const char* item : kMarkStyleItems) box->addItem(Utf8(item));
  return box;
}

TMOXDrawMarkStyle MarkStyleOf(const QComboBox* box) {
  return static_cast<TMOXDrawMarkStyle>(std::clamp(box->currentIndex(), 0, TEnumLast<TMOXDrawMarkStyle>::value));
}

void ShowMarkStyle(QComboBox* box, TMOXDrawMarkStyle style) { box->setCurrentIndex(static_cast<int>(style)); }

}  // namespace

TEditOptViewFrame::TEditOptViewFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  auto* extGroup = new QGroupBox(Utf8("構文強調表示の対象"), this);
  Edit1 = new QLineEdit(extGroup);
  Edit1->setObjectName("Edit1");
  (new QVBoxLayout(extGroup))->addWidget(Edit1);
  CheckBox1 = NewCheckBox(this, "CheckBox1", "カラムゲージの表示");
  CheckBox2 = NewCheckBox(this, "CheckBox2", "行番号の表示");
  CheckBox3 = NewCheckBox(this, "CheckBox3", "全領域を選択");
  CheckBox4 = NewCheckBox(this, "CheckBox4", "選択領域を反転表示");
  CheckBox5 = NewCheckBox(this, "CheckBox5", "キャレット行の下線の表示");
  CheckBox11 = NewCheckBox(this, "CheckBox11", "キャレット行の下線を反転表示");
  CheckBox6 = NewCheckBox(this, "CheckBox6", "スペース記号の表示");
  CheckBox7 = NewCheckBox(this, "CheckBox7", "幅の広いスペース記号の表示");
  CheckBox8 = NewCheckBox(this, "CheckBox8", "タブ記号の表示");
  CheckBox9 = NewCheckBox(this, "CheckBox9", "改行記号の表示");
  CheckBox10 = NewCheckBox(this, "CheckBox10", "終端記号の表示");
  auto* column = new QVBoxLayout(this);
  column->addWidget(extGroup);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox11, CheckBox6, CheckBox7,
                         CheckBox8, CheckBox9, CheckBox10})
    column->addWidget(box);
  column->addStretch();

  TMOXWindowEx& w = Preview().Window();
  TMOXConfiguration& config = w.Config();
  LiveCheck(CheckBox1, [&config](bool on) { config.Kernel().SetShowGauge(on); });
  LiveCheck(CheckBox2, [this](bool on) { Preview().NumberDraw().SetShowNumber(on); });
  LiveCheck(CheckBox4, [&config](bool on) { config.SetInvertSelect(on); });
  LiveCheck(CheckBox5, [&config](bool on) { config.Kernel().SetShowCaretLine(on); });
  LiveCheck(CheckBox11, [&config](bool on) { config.SetInvertCaretLine(on); });
  LiveCheck(CheckBox6, [&config](bool on) { config.SetShowSpace(on); });
  LiveCheck(CheckBox7, [&config](bool on) { config.SetShowWideSpace(on); });
  LiveCheck(CheckBox8, [&config](bool on) { config.SetShowTab(on); });
  LiveCheck(CheckBox9, [&config](bool on) { config.SetShowReturn(on); });
  LiveCheck(CheckBox10, [&config](bool on) { config.SetShowEOF(on); });
}

void TEditOptViewFrame::LoadOptions(const TEditorOption& options) {
  Edit1->setText(QString::fromStdString(options.FileExt));
  CheckBox1->setChecked(options.ShowGauge);
  CheckBox2->setChecked(options.ShowLineNumber);
  CheckBox3->setChecked(options.FullSelect);
  CheckBox4->setChecked(options.InvertSelect);
  CheckBox5->setChecked(options.ShowCaretLine);
  CheckBox11->setChecked(options.InvertCaretLine);
  CheckBox6->setChecked(options.ShowNarrowSpace);
  CheckBox7->setChecked(options.ShowWideSpace);
  CheckBox8->setChecked(options.ShowTab);
  CheckBox9->setChecked(options.ShowReturn);
  CheckBox10->setChecked(options.ShowEOF);
}

void TEditOptViewFrame::SaveOptions(TEditorOption& options) const {
  options.FileExt = Edit1->text().toStdString();
  options.ShowGauge = CheckBox1->isChecked();
  options.ShowLineNumber = CheckBox2->isChecked();
  options.FullSelect = CheckBox3->isChecked();
  options.InvertSelect = CheckBox4->isChecked();
  options.ShowCaretLine = CheckBox5->isChecked();
  options.InvertCaretLine = CheckBox11->isChecked();
  options.ShowNarrowSpace = CheckBox6->isChecked();
  options.ShowWideSpace = CheckBox7->isChecked();
  options.ShowTab = CheckBox8->isChecked();
  options.ShowReturn = CheckBox9->isChecked();
  options.ShowEOF = CheckBox10->isChecked();
}

TEditOptMarginFrame::TEditOptMarginFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CheckBox1 = NewCheckBox(this, "CheckBox1", "右マージンを表示する");
  CxNumEdit1 = NewNumberEdit(this, "CxNumEdit1", 0, 32);
  CxNumEdit2 = NewNumberEdit(this, "CxNumEdit2", 1, 1000);
  CxNumEdit3 = NewNumberEdit(this, "CxNumEdit3", 0, 32);
  CxNumEdit4 = NewNumberEdit(this, "CxNumEdit4", 0, 32);
  auto* form = new QFormLayout;
  form->addRow(Utf8("左マージン(ピクセル):"), CxNumEdit1);
  form->addRow(Utf8("右マージン(カラム):"), CxNumEdit2);
  form->addRow(Utf8("行間上マージン(ピクセル):"), CxNumEdit3);
  form->addRow(Utf8("行間下マージン(ピクセル):"), CxNumEdit4);
  auto* column = new QVBoxLayout(this);
  column->addWidget(CheckBox1);
  column->addLayout(form);
  column->addStretch();

  TMOXConfiguration& config = Preview().Window().Config();
  LiveCheck(CheckBox1, [&config](bool on) { config.SetShowLimitLine(on); });
  OnNumberChanged(CxNumEdit1, this, [this, &config] { Live([&] { config.Kernel().SetMargin(NumberOf(*CxNumEdit1)); }); });
  OnNumberChanged(CxNumEdit2, this,
                  [this, &config] { Live([&] { config.Kernel().SetLimitSize(NumberOf(*CxNumEdit2)); }); });
  OnNumberChanged(CxNumEdit3, this,
                  [this, &config] { Live([&] { config.Kernel().SetTopMargin(NumberOf(*CxNumEdit3)); }); });
  OnNumberChanged(CxNumEdit4, this,
                  [this, &config] { Live([&] { config.Kernel().SetBottomMargin(NumberOf(*CxNumEdit4)); }); });
}

void TEditOptMarginFrame::LoadOptions(const TEditorOption& options) {
  CheckBox1->setChecked(options.ShowRightLine);
  SetNumber(*CxNumEdit1, options.LeftMargin);
  SetNumber(*CxNumEdit2, options.RightMargin);
  SetNumber(*CxNumEdit3, options.TopMargin);
  SetNumber(*CxNumEdit4, options.BottomMargin);
}

void TEditOptMarginFrame::SaveOptions(TEditorOption& options) const {
  options.ShowRightLine = CheckBox1->isChecked();
  options.LeftMargin = NumberOf(*CxNumEdit1);
  options.RightMargin = NumberOf(*CxNumEdit2);
  options.TopMargin = NumberOf(*CxNumEdit3);
  options.BottomMargin = NumberOf(*CxNumEdit4);
}

TEditOptStyleFrame::TEditOptStyleFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  ComboBox1 = NewMarkStyleBox(this, "ComboBox1");
  ComboBox2 = NewMarkStyleBox(this, "ComboBox2");
  ComboBox3 = NewMarkStyleBox(this, "ComboBox3");
  auto* form = new QFormLayout;
  form->addRow(Utf8("スペース記号の形:"), ComboBox1);
  form->addRow(Utf8("幅の広いスペース記号の形:"), ComboBox2);
  form->addRow(Utf8("タブ記号の形:"), ComboBox3);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addStretch();

  TMOXConfiguration& config = Preview().Window().Config();
  const auto live = [this](QComboBox* box, std::function<void(TMOXDrawMarkStyle)> set) {
    QObject::connect(box, &QComboBox::currentIndexChanged, this,
                     [this, box, set = std::move(set)](int) { Live([&] { set(MarkStyleOf(box)); }); });
  };
  live(ComboBox1, [&config](TMOXDrawMarkStyle style) { config.SetSpaceMarkStyle(style); });
  live(ComboBox2, [&config](TMOXDrawMarkStyle style) { config.SetWideSpaceMarkStyle(style); });
  live(ComboBox3, [&config](TMOXDrawMarkStyle style) { config.SetTabMarkStyle(style); });
}

void TEditOptStyleFrame::LoadOptions(const TEditorOption& options) {
  ShowMarkStyle(ComboBox1, options.SpaceMarkStyle);
  ShowMarkStyle(ComboBox2, options.WideSpaceMarkStyle);
  ShowMarkStyle(ComboBox3, options.TabMarkStyle);
}

void TEditOptStyleFrame::SaveOptions(TEditorOption& options) const {
  options.SpaceMarkStyle = MarkStyleOf(ComboBox1);
  options.WideSpaceMarkStyle = MarkStyleOf(ComboBox2);
  options.TabMarkStyle = MarkStyleOf(ComboBox3);
}

TEditOptWindowFrame::TEditOptWindowFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CheckBox1 = NewCheckBox(this, "CheckBox1", "水平スクロールバー表示");
  CheckBox2 = NewCheckBox(this, "CheckBox2", "水平スキップボタン表示");
  CheckBox3 = NewCheckBox(this, "CheckBox3", "水平セパレーター表示");
  CheckBox4 = NewCheckBox(this, "CheckBox4", "垂直スクロールバー表示");
  CheckBox5 = NewCheckBox(this, "CheckBox5", "垂直スキップボタン表示");
  CheckBox6 = NewCheckBox(this, "CheckBox6", "垂直セパレーター表示");
  auto* column = new QVBoxLayout(this);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6}) column->addWidget(box);
  column->addStretch();

  TMOXWindowEx& w = Preview().Window();
  LiveCheck(CheckBox1, [&w](bool on) { w.SetShowHorzScrollBar(on); });
  LiveCheck(CheckBox2, [&w](bool on) { w.SetShowHorzSkipButton(on); });
  LiveCheck(CheckBox3, [&w](bool on) { w.SetShowHorzSeparater(on); });
  LiveCheck(CheckBox4, [&w](bool on) { w.SetShowVertScrollBar(on); });
  LiveCheck(CheckBox5, [&w](bool on) { w.SetShowVertSkipButton(on); });
  LiveCheck(CheckBox6, [&w](bool on) { w.SetShowVertSeparater(on); });
}

void TEditOptWindowFrame::LoadOptions(const TEditorOption& options) {
  CheckBox1->setChecked(options.ShowHorzScrollBar);
  CheckBox2->setChecked(options.ShowHorzSkipButton);
  CheckBox3->setChecked(options.ShowHorzSeparater);
  CheckBox4->setChecked(options.ShowVertScrollBar);
  CheckBox5->setChecked(options.ShowVertSkipButton);
  CheckBox6->setChecked(options.ShowVertSeparater);
}

void TEditOptWindowFrame::SaveOptions(TEditorOption& options) const {
  options.ShowHorzScrollBar = CheckBox1->isChecked();
  options.ShowHorzSkipButton = CheckBox2->isChecked();
  options.ShowHorzSeparater = CheckBox3->isChecked();
  options.ShowVertScrollBar = CheckBox4->isChecked();
  options.ShowVertSkipButton = CheckBox5->isChecked();
  options.ShowVertSeparater = CheckBox6->isChecked();
}

TEditOptEmuFrame::TEditOptEmuFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CheckBox1 = NewCheckBox(this, "CheckBox1", "円記号をバックスラッシュで表示");
  CheckBox2 = NewCheckBox(this, "CheckBox2", "数字の0にスラッシュを入れる");
  CheckBox3 = NewCheckBox(this, "CheckBox3", "固定ピッチフォント化を行う");
  RadioButton1 = NewRadioButton(this, "RadioButton1", "デフォルトの幅");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "広い文字幅");
  RadioButton3 = NewRadioButton(this, "RadioButton3", "数字の0");
  RadioButton4 = NewRadioButton(this, "RadioButton4", "SJISのバイト数を基本とする");
  RadioButton5 = NewRadioButton(this, "RadioButton5", "文字幅で近い方に丸める");
  auto* column = new QVBoxLayout(this);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) column->addWidget(box);
  column->addWidget(NewRadioGroup(this, "固定ピッチ化の基本ピッチ", {RadioButton1, RadioButton2, RadioButton3}));
  column->addWidget(NewRadioGroup(this, "固定ピッチ化方法", {RadioButton4, RadioButton5}));
  column->addStretch();

  TMOXWindowEx& w = Preview().Window();
  const auto changed = [this] { LayoutChanged(); };
  LiveCheck(CheckBox1, [&w, changed](bool on) {
    w.SetBackSlash(on);
    changed();
  });
  LiveCheck(CheckBox2, [&w](bool on) { w.SetZeroSlash(on); });
  LiveCheck(CheckBox3, [&w, changed](bool on) {
    w.SetFixedEmulation(on);
    changed();
  });
  for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
    QObject::connect(button, &QRadioButton::toggled, this, [this, &w, changed](bool on) {
      if (!on) return;
      Live([&] {
        w.SetBasePitch(BasePitch());
        changed();
      });
    });
  }
  for (QRadioButton* button : {RadioButton4, RadioButton5}) {
    QObject::connect(button, &QRadioButton::toggled, this, [this, &w, changed](bool on) {
      if (!on) return;
      Live([&] {
        w.SetRoundStyle(RoundStyle());
        changed();
      });
    });
  }
}

TFontEmuBasePitch TEditOptEmuFrame::BasePitch() const {
  if (RadioButton2->isChecked()) return TFontEmuBasePitch::bpWidth;
  if (RadioButton3->isChecked()) return TFontEmuBasePitch::bpZero;
  return TFontEmuBasePitch::bpCell;
}

TFontEmuRoundStyle TEditOptEmuFrame::RoundStyle() const {
  return RadioButton5->isChecked() ? TFontEmuRoundStyle::rsRoundWidth : TFontEmuRoundStyle::rsSJIS;
}

void TEditOptEmuFrame::LoadOptions(const TEditorOption& options) {
  CheckBox1->setChecked(options.EmuBackSlash);
  CheckBox2->setChecked(options.EmuZeroSlash);
  CheckBox3->setChecked(options.EmuFixedPitch);
  switch (options.EmuBasePitch) {
    case TFontEmuBasePitch::bpWidth: RadioButton2->setChecked(true); break;
    case TFontEmuBasePitch::bpZero: RadioButton3->setChecked(true); break;
    default: RadioButton1->setChecked(true); break;
  }
  (options.EmuRoundStyle == TFontEmuRoundStyle::rsRoundWidth ? RadioButton5 : RadioButton4)->setChecked(true);
}

void TEditOptEmuFrame::SaveOptions(TEditorOption& options) const {
  options.EmuBackSlash = CheckBox1->isChecked();
  options.EmuZeroSlash = CheckBox2->isChecked();
  options.EmuFixedPitch = CheckBox3->isChecked();
  options.EmuBasePitch = BasePitch();
  options.EmuRoundStyle = RoundStyle();
}

}  // namespace qm
