/*
 * Builds three option frames that edit the preview's colours in place: the default pair in style
 * 0, the styles from 1 up, and the further colours for marks. Each frame fills its controls from
 * those colours, writes a change back and calls ApplyColors on the preview. A slot holding
 * kDefaultStyleColor has no colour of its own, and its pane shows the resolved colour instead. In
 * the two list frames showing_ stops the controls from writing while they are being filled, and
 * TakeClick turns a click in the preview into a list row.
 */
#include "ide/optdlg/EditOptColorFrames.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ide/optdlg/EditOptPreview.h"

namespace qm {

namespace {

// Styles 1 to 21.
constexpr const char* kStyleCaptions[] = {
    "シンボル", "コメント", "フォーマット", "ヒアドキュメント", "識別子", "内部関数", "パターンマッチ",
    "ファイルテスト演算子", "数字", "予約語", "特殊変数", "文字列", "変数", "ホワイトスペース", "不正な文字",
    "警告＆エラー", "実行行", "ブレークポイント", "無効なブレークポイント", "不正なブレークポイント", "選択文字列"};
// White space is row 13 of kStyleCaptions counted from 0, and a style is its row plus one.
// ShowStyle closes the foreground colour and the attributes for it.
constexpr int kWhiteSpaceStyle = 14;

// The further colours 0 to 10.
constexpr const char* kMarkCaptions[] = {"スペース",   "幅の広いスペース",       "タブ",
                                         "改行記号",   "終端記号",               "行番号",
                                         "キャレット行の下線", "ブレークポイントマーク", "実行中行マーク",
                                         "実行有効行マーク", "右マージン"};

// Rows keep the order of the captions, and the frames compute the style or colour index from the
// row, so a caption moved or inserted alone would make the row edit another entry.
QListWidget* NewList(QWidget* parent, const char* const* captions, int count) {
  auto* list = new QListWidget(parent);
  list->setObjectName("ListBox1");
  for (int i = 0; i < count; ++i) list->addItem(PageText(captions[i]));
  return list;
}

// A group with "デフォルトを使用" / "色を指定する" and the pane with its label.
QGroupBox* NewChoiceGroup(QWidget* parent, const char* caption, QRadioButton* useDefault, QRadioButton* own,
                          TColorPane* pane, QLabel* label) {
  auto* group = new QGroupBox(PageText(caption), parent);
  auto* column = new QVBoxLayout(group);
  // Radio buttons exclude each other among those with the same parent. Moving each pair into its
  // own group box keeps the foreground choice from switching off the background choice.
  useDefault->setParent(group);
  own->setParent(group);
  pane->setParent(group);
  label->setParent(group);
  label->setBuddy(pane);
  column->addWidget(useDefault);
  column->addWidget(own);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(pane);
  row->addStretch();
  column->addLayout(row);
  return group;
}

// The label has no parent yet; NewChoiceGroup gives it one and with it an owner.
QLabel* NewLabel(const char* name, const char* caption) {
  auto* label = new QLabel(PageText(caption));
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// Shows color on the pair and the pane; -1 shows the default with the pane disabled.
void ShowChoice(TColor color, TColor shownDefault, QRadioButton* useDefault, QRadioButton* own, TColorPane* pane,
                QLabel* label) {
  // Checking a button emits toggled when its state changes, so callers set showing_ before calling
  // this.
  const bool custom = color != kDefaultStyleColor;
  (custom ? own : useDefault)->setChecked(true);
  pane->SetColor(custom ? color : shownDefault);
  pane->setEnabled(custom);
  label->setEnabled(custom);
}

}  // namespace

TEditOptDefColorFrame::TEditOptDefColorFrame(TEditOptPreview& preview, QWidget* parent)
    : TEditOptFrame(preview, parent) {
  ColorPane1 = NewColorPane(this, "ColorPane1");
  ColorPane2 = NewColorPane(this, "ColorPane2");
  auto* group = new QGroupBox(PageText("デフォルトの色"), this);
  auto* form = new QFormLayout(group);
  form->addRow(PageText("前景色:"), ColorPane1);
  form->addRow(PageText("背景色:"), ColorPane2);
  auto* column = new QVBoxLayout(this);
  column->addWidget(group);
  column->addStretch();
  const auto changed = [this] {
    if (Loading()) return;
    // Both panes are stored whichever one changed, so the colour shown in the untouched pane is
    // written to style 0 as well.
    TColorStyle& style = Preview().Colors().Styles()[0];
    style.ForeColor = ColorPane1->Color();
    style.BackColor = ColorPane2->Color();
    Preview().ApplyColors();
    // Called last, when the new colours are already stored and applied, so a listener reads the
    // new values.
    if (OnColorsChanged) OnColorsChanged();
  };
  ColorPane1->OnChange = changed;
  ColorPane2->OnChange = changed;
}

// Colours come from the preview and not from the option passed in. The resolved ones are shown
// because style 0 itself may hold kDefaultStyleColor, which is no colour to display.
void TEditOptDefColorFrame::LoadOptions(const TEditorOption&) {
  ColorPane1->SetColor(Preview().Colors().ResolvedForeColor(0));
  ColorPane2->SetColor(Preview().Colors().ResolvedBackColor(0));
}

TEditOptColorFrame::TEditOptColorFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  ListBox1 = NewList(this, kStyleCaptions, static_cast<int>(std::size(kStyleCaptions)));
  RadioButton1 = NewRadioButton(this, "RadioButton1", "デフォルトを使用");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "色を指定する");
  ColorPane1 = NewColorPane(this, "ColorPane1");
  ColorLabel1 = NewLabel("ColorLabel1", "指定色:");
  RadioButton3 = NewRadioButton(this, "RadioButton3", "デフォルトを使用");
  RadioButton4 = NewRadioButton(this, "RadioButton4", "色を指定する");
  ColorPane2 = NewColorPane(this, "ColorPane2");
  ColorLabel2 = NewLabel("ColorLabel2", "指定色:");
  ForeGroup = NewChoiceGroup(this, "前景色", RadioButton1, RadioButton2, ColorPane1, ColorLabel1);
  ForeGroup->setObjectName("ForeGroup");
  BackGroup = NewChoiceGroup(this, "背景色", RadioButton3, RadioButton4, ColorPane2, ColorLabel2);
  BackGroup->setObjectName("BackGroup");
  AttributeGroup = new QGroupBox(PageText("文字属性"), this);
  AttributeGroup->setObjectName("AttributeGroup");
  CheckBox1 = NewCheckBox(AttributeGroup, "CheckBox1", "太字");
  CheckBox2 = NewCheckBox(AttributeGroup, "CheckBox2", "斜体");
  CheckBox3 = NewCheckBox(AttributeGroup, "CheckBox3", "下線");
  auto* attributes = new QVBoxLayout(AttributeGroup);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) attributes->addWidget(box);

  auto* listColumn = new QVBoxLayout;
  auto* listLabel = new QLabel(PageText("文法要素:"), this);
  listLabel->setBuddy(ListBox1);
  listColumn->addWidget(listLabel);
  listColumn->addWidget(ListBox1);
  auto* groups = new QVBoxLayout;
  groups->addWidget(ForeGroup);
  groups->addWidget(BackGroup);
  groups->addWidget(AttributeGroup);
  groups->addStretch();
  auto* row = new QHBoxLayout(this);
  row->addLayout(listColumn);
  row->addLayout(groups);

  QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ShowStyle(); });
  // Only the second button of each pair is connected. The first one always changes along with it,
  // so connecting both would write the style twice for one click.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{RadioButton2, RadioButton4, CheckBox1,
                                                                          CheckBox2, CheckBox3})
    QObject::connect(button, &QAbstractButton::toggled, this, [this](bool) { WriteStyle(); });
  ColorPane1->OnChange = [this] { WriteStyle(); };
  ColorPane2->OnChange = [this] { WriteStyle(); };
  // No row is current yet, so Style() is 0 and this call leaves all three groups disabled until a
  // style is picked.
  ShowStyle();
}

// Row 0 is style 1, as style 0 belongs to the default colour frame. With no current row, -1 gives
// 0, which ShowStyle and WriteStyle treat as no style.
int TEditOptColorFrame::Style() const { return ListBox1->currentRow() + 1; }

// A change of row brings up the style through currentRowChanged; choosing the row that is already
// current emits nothing.
void TEditOptColorFrame::SelectStyle(int style) { ListBox1->setCurrentRow(style - 1); }

void TEditOptColorFrame::LoadOptions(const TEditorOption&) {
  ShowStyle();
}

void TEditOptColorFrame::ShowStyle() {
  // Must be set before the first setChecked. Each toggle calls WriteStyle, which would otherwise
  // store the controls while some still show the previous style.
  showing_ = true;
  const int s = Style();
  const bool any = s > 0 && s < kColorStyleCount;
  ForeGroup->setEnabled(any && s != kWhiteSpaceStyle);
  BackGroup->setEnabled(any);
  // Bold, italic and underline are open only for the Perl styles other than white space. Styles
  // outside that range have colours alone.
  AttributeGroup->setEnabled(any && s >= kFirstPerlColorStyle && s <= kLastPerlColorStyle && s != kWhiteSpaceStyle);
  // With no style the controls keep what they last showed, but in disabled groups.
  if (any) {
    const TColorOption& colors = Preview().Colors();
    const TColorStyle& style = colors.Styles()[static_cast<size_t>(s)];
    ShowChoice(style.ForeColor, colors.ResolvedForeColor(s), RadioButton1, RadioButton2, ColorPane1, ColorLabel1);
    ShowChoice(style.BackColor, colors.ResolvedBackColor(s), RadioButton3, RadioButton4, ColorPane2, ColorLabel2);
    CheckBox1->setChecked(style.Bold);
    CheckBox2->setChecked(style.Italic);
    CheckBox3->setChecked(style.Underline);
  }
  showing_ = false;
}

void TEditOptColorFrame::WriteStyle() {
  const int s = Style();
  // Besides the calls made during ShowStyle, this drops those made with no style selected, which
  // would otherwise reach style 0.
  if (showing_ || s <= 0 || s >= kColorStyleCount) return;
  TColorStyle& style = Preview().Colors().Styles()[static_cast<size_t>(s)];
  // All controls are read again whichever one changed. Switching to an own colour stores what the
  // pane shows at that moment, which is at first the resolved default, so the look stays the same
  // until another colour is picked.
  style.ForeColor = RadioButton2->isChecked() ? ColorPane1->Color() : kDefaultStyleColor;
  style.BackColor = RadioButton4->isChecked() ? ColorPane2->Color() : kDefaultStyleColor;
  style.Bold = CheckBox1->isChecked();
  style.Italic = CheckBox2->isChecked();
  style.Underline = CheckBox3->isChecked();
  // A click on a radio button does not run ShowChoice, so the panes and labels are enabled or
  // disabled here to match.
  ColorPane1->setEnabled(RadioButton2->isChecked());
  ColorLabel1->setEnabled(RadioButton2->isChecked());
  ColorPane2->setEnabled(RadioButton4->isChecked());
  ColorLabel2->setEnabled(RadioButton4->isChecked());
  Preview().ApplyColors();
}

bool TEditOptColorFrame::TakeClick(const TPreviewClick& click) {
  if (click.Area != TPreviewClick::TArea::Text) return false;
  // 0 stands for nothing found, as the list starts at style 1. The selection is tested first, then
  // the marked lines, then the Perl style under the click, so a selected word on a marked line
  // picks the selection's style. Marked lines map in order: the one after kPreviewFirstMarkedLine
  // gives kFirstLineColorStyle + 1. A negative result from StyleAt leaves 0, and the click is not
  // taken.
  int style = 0;
  if (click.InSelection)
    style = kSelectionColorStyle;
  else if (click.Line >= kPreviewFirstMarkedLine && click.Line <= kPreviewLastMarkedLine)
    style = kFirstLineColorStyle + click.Line - kPreviewFirstMarkedLine;
  else if (const int32_t perl = Preview().StyleAt(click.Line, click.Column); perl >= 0)
    style = perl + kFirstPerlColorStyle;
  if (style == 0) return false;
  SelectStyle(style);
  return true;
}

void TEditOptColorFrame::PreviewLayoutChanged() { Preview().Relayout(); }

TEditOptMarkFrame::TEditOptMarkFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  ListBox1 = NewList(this, kMarkCaptions, static_cast<int>(std::size(kMarkCaptions)));
  RadioButton1 = NewRadioButton(this, "RadioButton1", "デフォルトを使用");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "色を指定する");
  ColorPane1 = NewColorPane(this, "ColorPane1");
  ColorLabel1 = NewLabel("ColorLabel1", "指定色:");
  ForeGroup = NewChoiceGroup(this, "前景色", RadioButton1, RadioButton2, ColorPane1, ColorLabel1);
  ForeGroup->setObjectName("ForeGroup");
  auto* listColumn = new QVBoxLayout;
  auto* listLabel = new QLabel(PageText("記号:"), this);
  listLabel->setBuddy(ListBox1);
  listColumn->addWidget(listLabel);
  listColumn->addWidget(ListBox1);
  auto* groups = new QVBoxLayout;
  groups->addWidget(ForeGroup);
  groups->addStretch();
  auto* row = new QHBoxLayout(this);
  row->addLayout(listColumn);
  row->addLayout(groups);

  QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ShowSelected(); });
  QObject::connect(RadioButton2, &QRadioButton::toggled, this, [this](bool own) {
    // WriteColor has the same test, but it would come too late to keep SetColor from changing the
    // pane while ShowSelected fills the frame.
    if (showing_) return;
    // An own colour starts from the default text colour.
    if (own) ColorPane1->SetColor(Preview().Colors().ResolvedForeColor(0));
    // Runs for both directions of the switch: with the button off it stores kDefaultStyleColor.
    WriteColor();
  });
  ColorPane1->OnChange = [this] { WriteColor(); };
  ShowSelected();
}

// The row is the index into OtherColors without an offset, unlike in TEditOptColorFrame, and -1
// means no row.
int TEditOptMarkFrame::Selected() const { return ListBox1->currentRow(); }

void TEditOptMarkFrame::Select(int index) { ListBox1->setCurrentRow(index); }

void TEditOptMarkFrame::LoadOptions(const TEditorOption&) { ShowSelected(); }

void TEditOptMarkFrame::ShowSelected() {
  // Holds back the toggled handler and WriteColor until the button and the pane both show the
  // selected colour.
  showing_ = true;
  const int i = Selected();
  const bool any = i >= 0 && i < kOtherColorCount;
  ForeGroup->setEnabled(any);
  if (any) {
    const TColorOption& colors = Preview().Colors();
    ShowChoice(colors.OtherColors()[static_cast<size_t>(i)], colors.ResolvedOtherColor(static_cast<TOtherColor>(i)),
               RadioButton1, RadioButton2, ColorPane1, ColorLabel1);
  }
  showing_ = false;
}

void TEditOptMarkFrame::WriteColor() {
  const int i = Selected();
  if (showing_ || i < 0 || i >= kOtherColorCount) return;
  const bool own = RadioButton2->isChecked();
  // The slot holds either the pane's colour or kDefaultStyleColor, never the resolved default that
  // the pane may be showing.
  Preview().Colors().OtherColors()[static_cast<size_t>(i)] = own ? ColorPane1->Color() : kDefaultStyleColor;
  ColorPane1->setEnabled(own);
  ColorLabel1->setEnabled(own);
  Preview().ApplyColors();
}

bool TEditOptMarkFrame::TakeClick(const TPreviewClick& click) {
  constexpr int kReturnMark = static_cast<int>(TOtherColor::ReturnMark);
  constexpr int kEOFMark = static_cast<int>(TOtherColor::EOFMark);
  int index = -1;
  if (click.Area == TPreviewClick::TArea::Text) {
    // The place just after the last character counts as the line's end mark: column 10 in a line
    // of 10 characters. On the last line that is the end-of-file mark, and there clicks up to 5
    // columns further right pick it too, while 6 columns past the end pick nothing.
    if (click.Column == click.LineLength && click.ColumnsPastEnd == 0)
      index = click.LastLine ? kEOFMark : kReturnMark;
    else if (click.LastLine && click.Column == click.LineLength && click.ColumnsPastEnd <= 5)
      index = kEOFMark;
  } else if (click.Area == TPreviewClick::TArea::Numbers) {
    // Negative lines are sorted out first, or they would fall through to the last branch. After
    // the execution line, the lines up to kPreviewLastMarkedLine count as breakpoints and the
    // remaining ones as stoppable lines, so each click in this area finds an entry.
    if (click.Line < 0)
      index = static_cast<int>(TOtherColor::LineNumber);
    else if (click.Line == kPreviewExecutionLine)
      index = static_cast<int>(TOtherColor::ExecutionLineMark);
    else if (click.Line > kPreviewExecutionLine && click.Line <= kPreviewLastMarkedLine)
      index = static_cast<int>(TOtherColor::BreakpointMark);
    else
      index = static_cast<int>(TOtherColor::StoppableLineMark);
  }
  // Clicks inside the text, or in an area other than these two, find no entry and are left
  // untaken.
  if (index < 0) return false;
  Select(index);
  return true;
}

}  // namespace qm
