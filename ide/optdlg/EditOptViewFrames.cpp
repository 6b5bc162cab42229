/*
 * Builds the option pages that change the look of the editor. The constructors share one shape:
 * create the named controls, lay them out, bind them to option fields, then connect their signals
 * to setters of the preview's window. A user's edit therefore runs through Live into the preview
 * at once, while the options themselves change when the page is saved. Controls must exist before
 * they are bound or connected, and the preview must outlive the pages, because the handlers hold
 * references into its window.
 */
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

// In the order of TMOXDrawMarkStyle.
constexpr const char* kMarkStyleItems[] = {"矩形",       "Ｕ字",       "点(左よせ)", "点(中央)",
                                           "点(右よせ)", "矢印(左よせ)", "矢印(中央)", "矢印(右よせ)",
                                           "三角(左よせ)", "三角(中央)", "三角(右よせ)"};

// Qt reports -1 when a box has no current item; the clamp turns that into the first style and
// keeps the cast within the enumeration.
TMOXDrawMarkStyle MarkStyleOf(const QComboBox* box) {
  return static_cast<TMOXDrawMarkStyle>(std::clamp(box->currentIndex(), 0, TEnumLast<TMOXDrawMarkStyle>::value));
}

}  // namespace

TEditOptViewFrame::TEditOptViewFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  auto* extGroup = new QGroupBox(PageText("構文強調表示の対象"), this);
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
  // The display order differs from the numbering: CheckBox11 follows CheckBox5, so the two caret
  // line settings stand together. Bindings go by pointer, so reordering this list changes the look
  // alone.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox11, CheckBox6, CheckBox7,
                         CheckBox8, CheckBox9, CheckBox10})
    column->addWidget(box);
  column->addStretch();

  // FileExt and FullSelect are bound here but get no live handler below, so changing them leaves
  // the preview as it is and they travel through Load and Save alone.
  Bind(Edit1, &TEditorOption::FileExt);
  Bind(CheckBox1, &TEditorOption::ShowGauge);
  Bind(CheckBox2, &TEditorOption::ShowLineNumber);
  Bind(CheckBox3, &TEditorOption::FullSelect);
  Bind(CheckBox4, &TEditorOption::InvertSelect);
  Bind(CheckBox5, &TEditorOption::ShowCaretLine);
  Bind(CheckBox11, &TEditorOption::InvertCaretLine);
  Bind(CheckBox6, &TEditorOption::ShowNarrowSpace);
  Bind(CheckBox7, &TEditorOption::ShowWideSpace);
  Bind(CheckBox8, &TEditorOption::ShowTab);
  Bind(CheckBox9, &TEditorOption::ShowReturn);
  Bind(CheckBox10, &TEditorOption::ShowEOF);

  TMOXWindowEx& w = Preview().Window();
  TMOXConfiguration& config = w.Config();
  // config is captured by reference and belongs to the preview's window, not to this constructor,
  // so it remains valid after the constructor returns.
  LiveCheck(CheckBox1, [&config](bool on) { config.Kernel().SetShowGauge(on); });
  // Line numbers are switched on the number drawer, not on the kernel, whose own SetShowNumber the
  // preview turns on when it is built.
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

TEditOptMarginFrame::TEditOptMarginFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  CheckBox1 = NewCheckBox(this, "CheckBox1", "右マージンを表示する");
  // The two numbers differ by unit: the right margin is given in columns, the other three in
  // pixels, as the row captions tell the user.
  CxNumEdit1 = NewNumberEdit(this, "CxNumEdit1", 0, 32);
  CxNumEdit2 = NewNumberEdit(this, "CxNumEdit2", 1, 1000);
  CxNumEdit3 = NewNumberEdit(this, "CxNumEdit3", 0, 32);
  CxNumEdit4 = NewNumberEdit(this, "CxNumEdit4", 0, 32);
  auto* form = new QFormLayout;
  form->addRow(PageText("左マージン(ピクセル):"), CxNumEdit1);
  form->addRow(PageText("右マージン(カラム):"), CxNumEdit2);
  form->addRow(PageText("行間上マージン(ピクセル):"), CxNumEdit3);
  form->addRow(PageText("行間下マージン(ピクセル):"), CxNumEdit4);
  auto* column = new QVBoxLayout(this);
  column->addWidget(CheckBox1);
  column->addLayout(form);
  column->addStretch();

  Bind(CheckBox1, &TEditorOption::ShowRightLine);
  Bind(CxNumEdit1, &TEditorOption::LeftMargin);
  Bind(CxNumEdit2, &TEditorOption::RightMargin);
  Bind(CxNumEdit3, &TEditorOption::TopMargin);
  Bind(CxNumEdit4, &TEditorOption::BottomMargin);

  TMOXConfiguration& config = Preview().Window().Config();
  // The names change on the way to the preview: ShowRightLine is the window's limit line, and
  // RightMargin below becomes the kernel's limit size.
  LiveCheck(CheckBox1, [&config](bool on) { config.SetShowLimitLine(on); });
  // The handler reads the edit when it fires instead of taking a value from the signal. Entering 8
  // calls SetMargin(8), then Live lays the preview out. The inner lambda may capture by reference
  // because Live runs it before returning.
  OnNumberChanged(CxNumEdit1, this, [this, &config] { Live([&] { config.Kernel().SetMargin(NumberOf(*CxNumEdit1)); }); });
  OnNumberChanged(CxNumEdit2, this,
                  [this, &config] { Live([&] { config.Kernel().SetLimitSize(NumberOf(*CxNumEdit2)); }); });
  OnNumberChanged(CxNumEdit3, this,
                  [this, &config] { Live([&] { config.Kernel().SetTopMargin(NumberOf(*CxNumEdit3)); }); });
  OnNumberChanged(CxNumEdit4, this,
                  [this, &config] { Live([&] { config.Kernel().SetBottomMargin(NumberOf(*CxNumEdit4)); }); });
}

TEditOptStyleFrame::TEditOptStyleFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  // The three boxes share one item list, whose order must match the enumeration: both the binding
  // and MarkStyleOf turn a position straight into a style.
  ComboBox1 = NewChoiceBox(this, "ComboBox1", kMarkStyleItems);
  ComboBox2 = NewChoiceBox(this, "ComboBox2", kMarkStyleItems);
  ComboBox3 = NewChoiceBox(this, "ComboBox3", kMarkStyleItems);
  auto* form = new QFormLayout;
  form->addRow(PageText("スペース記号の形:"), ComboBox1);
  form->addRow(PageText("幅の広いスペース記号の形:"), ComboBox2);
  form->addRow(PageText("タブ記号の形:"), ComboBox3);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addStretch();

  Bind(ComboBox1, &TEditorOption::SpaceMarkStyle);
  Bind(ComboBox2, &TEditorOption::WideSpaceMarkStyle);
  Bind(ComboBox3, &TEditorOption::TabMarkStyle);

  TMOXConfiguration& config = Preview().Window().Config();
  // Does for a mark style box what LiveCheck does for a check box. The connected slot owns its
  // setter and copies the box pointer, so nothing in it refers to this local lambda once the
  // constructor ends. The index from the signal is ignored in favour of MarkStyleOf, which also
  // copes with -1.
  const auto live = [this](QComboBox* box, std::function<void(TMOXDrawMarkStyle)> set) {
    QObject::connect(box, &QComboBox::currentIndexChanged, this,
                     [this, box, set = std::move(set)](int) { Live([&] { set(MarkStyleOf(box)); }); });
  };
  live(ComboBox1, [&config](TMOXDrawMarkStyle style) { config.SetSpaceMarkStyle(style); });
  live(ComboBox2, [&config](TMOXDrawMarkStyle style) { config.SetWideSpaceMarkStyle(style); });
  live(ComboBox3, [&config](TMOXDrawMarkStyle style) { config.SetTabMarkStyle(style); });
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

  Bind(CheckBox1, &TEditorOption::ShowHorzScrollBar);
  Bind(CheckBox2, &TEditorOption::ShowHorzSkipButton);
  Bind(CheckBox3, &TEditorOption::ShowHorzSeparater);
  Bind(CheckBox4, &TEditorOption::ShowVertScrollBar);
  Bind(CheckBox5, &TEditorOption::ShowVertSkipButton);
  Bind(CheckBox6, &TEditorOption::ShowVertSeparater);

  TMOXWindowEx& w = Preview().Window();
  // These settings belong to the window itself, so the handlers capture the window and not its
  // configuration, as the view page mostly does.
  LiveCheck(CheckBox1, [&w](bool on) { w.SetShowHorzScrollBar(on); });
  LiveCheck(CheckBox2, [&w](bool on) { w.SetShowHorzSkipButton(on); });
  LiveCheck(CheckBox3, [&w](bool on) { w.SetShowHorzSeparater(on); });
  LiveCheck(CheckBox4, [&w](bool on) { w.SetShowVertScrollBar(on); });
  LiveCheck(CheckBox5, [&w](bool on) { w.SetShowVertSkipButton(on); });
  LiveCheck(CheckBox6, [&w](bool on) { w.SetShowVertSeparater(on); });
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
  // The buttons start as children of the page and move into their group here, which gives pitch
  // and rounding separate exclusive choices.
  column->addWidget(NewRadioGroup(this, "固定ピッチ化の基本ピッチ", {RadioButton1, RadioButton2, RadioButton3}));
  column->addWidget(NewRadioGroup(this, "固定ピッチ化方法", {RadioButton4, RadioButton5}));
  column->addStretch();

  Bind(CheckBox1, &TEditorOption::EmuBackSlash);
  Bind(CheckBox2, &TEditorOption::EmuZeroSlash);
  Bind(CheckBox3, &TEditorOption::EmuFixedPitch);
  // Loading and saving go by position: RadioButton2 stands for index 1. The live path goes by name
  // through BasePitch and RoundStyle, so a change to the button order or the enumerations must
  // keep both routes in agreement.
  Bind({RadioButton1, RadioButton2, RadioButton3}, &TEditorOption::EmuBasePitch);
  Bind({RadioButton4, RadioButton5}, &TEditorOption::EmuRoundStyle);

  TMOXWindowEx& w = Preview().Window();
  // Runs inside Live, after the window has its new setting and before the preview's relayout, so
  // OnLayoutChanged can still adjust things that the relayout will measure. While loading, Live
  // skips it together with the setter.
  const auto changed = [this] { LayoutChanged(); };
  LiveCheck(CheckBox1, [&w, changed](bool on) {
    w.SetBackSlash(on);
    changed();
  });
  // The one control on this page that does not report a layout change; the preview is still laid
  // out and repainted by Live.
  LiveCheck(CheckBox2, [&w](bool on) { w.SetZeroSlash(on); });
  LiveCheck(CheckBox3, [&w, changed](bool on) {
    w.SetFixedEmulation(on);
    changed();
  });
  for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
    QObject::connect(button, &QRadioButton::toggled, this, [this, &w, changed](bool on) {
      // Moving from one button to another emits toggled twice, off for the old and on for the new.
      // Ignoring the off signal applies the choice once, and by the time the on signal arrives the
      // new button is already checked, so BasePitch reads the new state.
      if (!on) return;
      Live([&] {
        w.SetBasePitch(BasePitch());
        changed();
      });
    });
  }
  for (QRadioButton* button : {RadioButton4, RadioButton5}) {
    QObject::connect(button, &QRadioButton::toggled, this, [this, &w, changed](bool on) {
      // Same filter as for the pitch: one switch of method means one SetRoundStyle, one layout
      // notice and one relayout.
      if (!on) return;
      Live([&] {
        w.SetRoundStyle(RoundStyle());
        changed();
      });
    });
  }
}

// bpCell is the fallback as well as RadioButton1's value, so a group with nothing checked still
// yields a valid pitch, in line with the binding, which saves index 0 in that case.
TFontEmuBasePitch TEditOptEmuFrame::BasePitch() const {
  if (RadioButton2->isChecked()) return TFontEmuBasePitch::bpWidth;
  if (RadioButton3->isChecked()) return TFontEmuBasePitch::bpZero;
  return TFontEmuBasePitch::bpCell;
}

// Testing RadioButton5 alone is enough for two exclusive buttons; rsSJIS also covers the state
// where neither is checked.
TFontEmuRoundStyle TEditOptEmuFrame::RoundStyle() const {
  return RadioButton5->isChecked() ? TFontEmuRoundStyle::rsRoundWidth : TFontEmuRoundStyle::rsSJIS;
}

}  // namespace qm
