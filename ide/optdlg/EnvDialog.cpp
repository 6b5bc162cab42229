/*
 * Runs the modal dialog that edits the global EnvironmentOption through a set of tab pages. The
 * constructor has the page makers create the widgets, wires the buttons and then lets ReadOptions
 * copy the stored values in. From there the edits live only in the widgets and in font_, so Cancel
 * has nothing to undo. OK runs WriteOptions, which copies everything back and then reports the
 * default character code. The page makers have to run before the button wiring and before
 * ReadOptions, since both use the widgets they create.
 */
#include "ide/optdlg/EnvDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ide/GlobalObjects.h"
#include "ide/dialogs/DialogParts.h"
#include "ide/optdlg/OptColorPane.h"
#include "ui/CoolDialog.h"
#include "ui/DialogButtonRow.h"

namespace qm {

using dialogs::Named;
using dialogs::Text;

namespace {

// The position plus one is the TCharCode value: "EUC-JP" at index 2 is stored as 3. The order must
// therefore follow the enum, because ReadOptions and WriteOptions convert by arithmetic alone.
constexpr const char* kCharCodeNames[] = {"SJIS", "JIS", "EUC-JP", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"};
// Bounds both conversions, so a name added to the table widens the accepted codes with it.
constexpr int kCharCodeNameCount = static_cast<int>(std::size(kCharCodeNames));

// The Qt parent owns the box; the member that keeps the returned pointer only borrows it.
QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(Text(caption), parent), name);
}

// Qt makes radio buttons with the same parent exclusive, so the parent passed here decides which
// buttons form a pair.
QRadioButton* Radio(QWidget* parent, const char* name, const char* caption) {
  return Named(new QRadioButton(Text(caption), parent), name);
}

QPushButton* Ellipsis(QWidget* parent, const char* name) {
  auto* button = Named(new QPushButton(QStringLiteral("..."), parent), name);
  // An auto-default button can take the Enter key away from the dialog's default button, which is
  // Button1.
  button->setAutoDefault(false);
  // Measured from the button's own font so that the dots still fit when the font is larger; the 24
  // pixels leave room for the frame.
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  return button;
}

// Every picture format the toolkit reads.
std::string PictureFilter() {
  // The result alternates caption and patterns, parted by "|", with the patterns of one entry
  // parted by ";".
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  // Used twice below, once for show in the caption and once as the working pattern. With only png
  // and gif readable it would be "*.png;*.gif".
  const std::string joined = patterns.join(u';').toStdString();
  return "画像ファイル (" + joined + ")|" + joined + "|全てのファイル (*.*)|*.*";
}

// The caller's font changes only when the user accepts, so after a cancel it still holds the
// starting font.
bool RunFontDialog(QWidget* parent, QFont& font) {
  bool ok = false;
  // On cancel getFont hands back the starting font, so only the ok flag tells a cancel from
  // choosing the same font again.
  const QFont chosen = QFontDialog::getFont(&ok, font, parent, Text("フォント"), QFontDialog::DontUseNativeDialog);
  if (ok) font = chosen;
  return ok;
}

}  // namespace

// Everything is built and filled here, so the dialog shows the options as they were at
// construction, not at the time it is shown.
TEnvDialog::TEnvDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("EnvDialog");
  SetCaption(Text("環境オプション"));
  SetHelpContext(kHelpContext);
  // A default that a caller may replace after construction; ChooseFont looks the member up at each
  // click.
  FontChooser = [this](QFont& font) { return RunFontDialog(this, font); };
  CoolOpenDialog1 = new TCoolOpenDialog(this);
  CoolOpenDialog1->SetName("CoolOpenDialog1");
  CoolOpenDialog1->SetFilter(PictureFilter());

  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // The pages are made without a parent; addTab gives them to the tab widget, which then deletes
  // them with the dialog.
  PageControl1->addTab(MakeGeneralPage(), Text("一般"));
  PageControl1->addTab(MakeEffectPage(), Text("効果"));
  PageControl1->addTab(MakeCharCodePage(), Text("文字コード"));
  PageControl1->addTab(MakeMainWindowPage(), Text("メインウィンドウ"));
  PageControl1->addTab(MakeToolWindowPage(), Text("ツールウィンドウ"));
  PageControl1->addTab(MakeExplorerPage(), Text("エクスプローラ"));
  Button1 = Named(new QPushButton(Text("OK"), this), "Button1");
  Button2 = Named(new QPushButton(Text("キャンセル"), this), "Button2");
  Button3 = Named(new QPushButton(Text("ヘルプ(&H)"), this), "Button3");
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addWidget(PageControl1);
  whole->addLayout(DialogButtonRow({Button1, Button2, Button3}));
  SetDefaultButton(Button1);
  SetCancelButton(Button2);

  // The options are written before the modal result is set. If WriteOptions throws, SetModalResult
  // is skipped and the dialog does not end as accepted.
  QObject::connect(Button1, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      WriteOptions();
      SetModalResult(TModalResult::mrOk);
    });
  });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });
  // Button4 and Button5 are created by the tool window and main window page makers, so these
  // connections must stay below the addTab calls.
  QObject::connect(Button4, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { ChooseFont(); }); });
  QObject::connect(Button5, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { ChooseTexture(); }); });
  // Must come last, as it fills widgets from all the pages.
  ReadOptions();
}

TEnvDialog::~TEnvDialog() = default;

// The numbers skip CheckBox5 and CheckBox8 because those sit on the main window and effect pages.
QWidget* TEnvDialog::MakeGeneralPage() {
  auto* page = new QWidget;
  CheckBox1 = Check(page, "CheckBox1", "起動した時前回の状態を復元する");
  CheckBox2 = Check(page, "CheckBox2", "バックアップファイルを作る");
  CheckBox3 = Check(page, "CheckBox3", "ウィンドウを作成する時最大の大きさにする");
  CheckBox4 = Check(page, "CheckBox4", "ウィンドウの位置サイズを復元する");
  CheckBox6 = Check(page, "CheckBox6", "エディタを新しいウィンドウで開く");
  CheckBox7 = Check(page, "CheckBox7", "ファイルが１つの時エディタのタブを隠す");
  CheckBox9 = Check(page, "CheckBox9", "カレントファイルをデバッグターゲットにする");
  CheckBox10 = Check(page, "CheckBox10", "エディタのファイル名をフルパスで表示しない");
  CheckBox11 = Check(page, "CheckBox11", "出力ウィンドウを新しいウィンドウで開く");
  CheckBox12 = Check(page, "CheckBox12", "出力ウィンドウをエディタと分割する");
  auto* column = new QVBoxLayout(page);
  for (QCheckBox* box :
       {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox6, CheckBox7, CheckBox9, CheckBox10, CheckBox11, CheckBox12})
    column->addWidget(box);
  // The stretch takes up the spare height, which keeps the boxes together at the top of the page.
  column->addStretch();
  return page;
}

QWidget* TEnvDialog::MakeEffectPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(Text("ヒントウィンドウ"), page);
  CheckBox8 = Check(group, "CheckBox8", "アニメーション表示を行う");
  (new QVBoxLayout(group))->addWidget(CheckBox8);
  auto* column = new QVBoxLayout(page);
  column->addWidget(group);
  column->addStretch();
  return page;
}

QWidget* TEnvDialog::MakeCharCodePage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(Text("デフォルトの文字コード"), page);
  ComboBox1 = Named(new QComboBox(group), "ComboBox1");
  // Items go in unsorted and in table order, so the combo box index is also the table index.
  for (const char* name : kCharCodeNames) ComboBox1->addItem(Text(name));
  (new QVBoxLayout(group))->addWidget(ComboBox1);
  auto* column = new QVBoxLayout(page);
  column->addWidget(group);
  column->addStretch();
  return page;
}

// The picture path and CheckBox5 are separate settings: the path in Edit2 is kept and written back
// even while the box is off.
QWidget* TEnvDialog::MakeMainWindowPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(Text("ワークエリア"), page);
  ColorPane4 = NewColorPane(group, "ColorPane4");
  CheckBox5 = Check(group, "CheckBox5", "背景にビットマップを使用する");
  Edit2 = Named(new QLineEdit(group), "Edit2");
  Button5 = Ellipsis(group, "Button5");
  // Has no parent until inGroup takes it over through addLayout, which also places the row inside
  // the group box.
  auto* form = new QFormLayout;
  form->addRow(Text("背景色:"), ColorPane4);
  auto* pictureRow = new QHBoxLayout;
  pictureRow->addWidget(Edit2);
  pictureRow->addWidget(Button5);
  auto* inGroup = new QVBoxLayout(group);
  inGroup->addLayout(form);
  inGroup->addWidget(CheckBox5);
  inGroup->addLayout(pictureRow);
  auto* column = new QVBoxLayout(page);
  column->addWidget(group);
  column->addStretch();
  return page;
}

// The font and colour radio buttons get different group boxes as parents, so choosing a font mode
// does not clear the colour mode.
QWidget* TEnvDialog::MakeToolWindowPage() {
  auto* page = new QWidget;
  auto* fontGroup = new QGroupBox(Text("フォント"), page);
  RadioButton4 = Radio(fontGroup, "RadioButton4", "デフォルトのフォントを使用する");
  RadioButton5 = Radio(fontGroup, "RadioButton5", "フォントを指定する");
  Edit1 = Named(new QLineEdit(fontGroup), "Edit1");
  // The text is only a display of font_, which is what WriteOptions saves; anything typed here
  // would have no effect.
  Edit1->setReadOnly(true);
  Button4 = Ellipsis(fontGroup, "Button4");
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(Edit1);
  fontRow->addWidget(Button4);
  auto* inFont = new QVBoxLayout(fontGroup);
  inFont->addWidget(RadioButton4);
  inFont->addWidget(RadioButton5);
  inFont->addLayout(fontRow);

  auto* colorGroup = new QGroupBox(Text("ウィンドウ配色"), page);
  RadioButton6 = Radio(colorGroup, "RadioButton6", "デフォルトの色を使用する");
  RadioButton7 = Radio(colorGroup, "RadioButton7", "色を指定する");
  ColorPane1 = NewColorPane(colorGroup, "ColorPane1");
  ColorPane2 = NewColorPane(colorGroup, "ColorPane2");
  auto* colors = new QFormLayout;
  colors->addRow(Text("文字色:"), ColorPane1);
  colors->addRow(Text("背景色:"), ColorPane2);
  auto* inColor = new QVBoxLayout(colorGroup);
  inColor->addWidget(RadioButton6);
  inColor->addWidget(RadioButton7);
  inColor->addLayout(colors);

  auto* updateGroup = new QGroupBox(Text("アップデートテキスト"), page);
  ColorPane3 = NewColorPane(updateGroup, "ColorPane3");
  (new QFormLayout(updateGroup))->addRow(Text("文字色:"), ColorPane3);

  auto* column = new QVBoxLayout(page);
  column->addWidget(fontGroup);
  column->addWidget(colorGroup);
  column->addWidget(updateGroup);
  column->addStretch();
  return page;
}

// The boxes are children of the group, while the column layout on the page holds just the group
// and the stretch.
QWidget* TEnvDialog::MakeExplorerPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(Text("表示する言語要素"), page);
  CheckBox13 = Check(group, "CheckBox13", "変数");
  CheckBox14 = Check(group, "CheckBox14", "=が右側にある変数");
  CheckBox15 = Check(group, "CheckBox15", "サブルーチン");
  auto* inGroup = new QVBoxLayout(group);
  for (QCheckBox* box : {CheckBox13, CheckBox14, CheckBox15}) inGroup->addWidget(box);
  auto* column = new QVBoxLayout(page);
  column->addWidget(group);
  column->addStretch();
  return page;
}

void TEnvDialog::ReadOptions() {
  // Stands in when no global options object exists, so the dialog still opens with the built-in
  // values.
  static const TEnvironmentOption defaults;
  const TEnvironmentOption& o = EnvironmentOption ? *EnvironmentOption : defaults;
  CheckBox1->setChecked(o.RestoreDesktop);
  CheckBox2->setChecked(o.Backup);
  CheckBox3->setChecked(o.MaxSizeWindow);
  CheckBox4->setChecked(o.RestoreWindow);
  CheckBox6->setChecked(o.NewWindow);
  CheckBox7->setChecked(o.HideTab);
  CheckBox9->setChecked(o.AutoCurFileTarget);
  CheckBox10->setChecked(o.ShortFilePath);
  CheckBox11->setChecked(o.NewOutputWindow);
  CheckBox12->setChecked(o.SplitOutputWindow);
  CheckBox8->setChecked(o.AnimateHint());
  // Codes start at 1 and combo indexes at 0: code 6 selects index 5, "UTF8". A code outside 1 to
  // 7, such as 0 or 8, selects "SJIS", and OK then stores 1 in its place.
  const int code = static_cast<int>(o.DefaultCharCode);
  ComboBox1->setCurrentIndex(code >= 1 && code <= kCharCodeNameCount ? code - 1 : 0);
  ColorPane4->SetColor(o.MDIColor);
  CheckBox5->setChecked(o.UseTexture);
  Edit2->setText(QString::fromStdString(o.Texture));
  (o.UseDefFont ? RadioButton4 : RadioButton5)->setChecked(true);
  // Starts from the application font, so an empty stored name or a size of 0 or less leaves the
  // application's family or size in place.
  font_ = QApplication::font();
  if (!o.FontName.empty()) font_.setFamily(QString::fromStdString(o.FontName));
  if (o.FontSize > 0) font_.setPointSize(o.FontSize);
  // The four styles are set whether on or off; otherwise a bold application font would stay bold
  // against the stored options.
  font_.setBold(o.FontStye.Contains(TFontStyle::fsBold));
  font_.setItalic(o.FontStye.Contains(TFontStyle::fsItalic));
  font_.setUnderline(o.FontStye.Contains(TFontStyle::fsUnderline));
  font_.setStrikeOut(o.FontStye.Contains(TFontStyle::fsStrikeOut));
  fontCharset_ = o.FontCharset;
  ShowFontName();
  (o.UseDefWinColor ? RadioButton6 : RadioButton7)->setChecked(true);
  ColorPane1->SetColor(o.WinForeColor);
  ColorPane2->SetColor(o.WinBackColor);
  ColorPane3->SetColor(o.UpdateColor);
  CheckBox13->setChecked(o.ShowVariable);
  CheckBox14->setChecked(o.ShowSetVariable);
  CheckBox15->setChecked(o.ShowSub);
}

// Must follow each change of font_, as Edit1 does not track it. Family "Monospace" at 10 points
// reads "Monospace,10".
void TEnvDialog::ShowFontName() {
  Edit1->setText(QStringLiteral("%1,%2").arg(font_.family()).arg(font_.pointSize()));
}

// Works on a copy, so a cancel, or a FontChooser that has been emptied, leaves font_ and the shown
// name as they were.
void TEnvDialog::ChooseFont() {
  QFont font = font_;
  if (!FontChooser || !FontChooser(font)) return;
  font_ = font;
  ShowFontName();
}

// Opens with the path now in Edit2, including one typed by hand, and replaces it only when a file
// is chosen.
void TEnvDialog::ChooseTexture() {
  CoolOpenDialog1->SetFileName(Edit2->text().toStdString());
  if (CoolOpenDialog1->Execute()) Edit2->setText(QString::fromStdString(CoolOpenDialog1->FileName()));
}

// The character code is worked out ahead of the null test because the callback at the end needs it
// even when there is no options object to fill.
void TEnvDialog::WriteOptions() {
  const int index = ComboBox1->currentIndex();
  // An empty selection gives index -1 and falls back to ccSJIS. Otherwise index 3, "UTF16LE",
  // becomes 4, the reverse of the step in ReadOptions.
  const TCharCode code = index >= 0 && index < kCharCodeNameCount ? static_cast<TCharCode>(index + 1) : TCharCode::ccSJIS;
  if (EnvironmentOption) {
    TEnvironmentOption& o = *EnvironmentOption;
    o.RestoreDesktop = CheckBox1->isChecked();
    o.Backup = CheckBox2->isChecked();
    o.MaxSizeWindow = CheckBox3->isChecked();
    o.RestoreWindow = CheckBox4->isChecked();
    o.NewWindow = CheckBox6->isChecked();
    o.HideTab = CheckBox7->isChecked();
    o.AutoCurFileTarget = CheckBox9->isChecked();
    o.ShortFilePath = CheckBox10->isChecked();
    o.NewOutputWindow = CheckBox11->isChecked();
    o.SplitOutputWindow = CheckBox12->isChecked();
    // Through the setter: the hint windows change their kind at once.
    o.SetAnimateHint(CheckBox8->isChecked());
    o.DefaultCharCode = code;
    // Reading one button of the pair is enough, since RadioButton5 is on exactly when this one is
    // off. The same holds for RadioButton6 below.
    o.UseDefFont = RadioButton4->isChecked();
    // The font is saved even when the default font is in use, so the user's own choice is still
    // there on switching back.
    o.FontName = font_.family().toStdString();
    // For a font sized in pixels QFont gives -1 here; ReadOptions takes only sizes above 0 and
    // then keeps the application's size.
    o.FontSize = font_.pointSize();
    o.FontStye = FontStylesOf(font_);
    o.FontCharset = fontCharset_;
    o.UseDefWinColor = RadioButton6->isChecked();
    o.WinForeColor = ColorPane1->Color();
    o.WinBackColor = ColorPane2->Color();
    o.UpdateColor = ColorPane3->Color();
    o.MDIColor = ColorPane4->Color();
    o.UseTexture = CheckBox5->isChecked();
    o.Texture = Edit2->text().toStdString();
    o.ShowVariable = CheckBox13->isChecked();
    o.ShowSetVariable = CheckBox14->isChecked();
    o.ShowSub = CheckBox15->isChecked();
  }
  // Called after the options are stored, so a listener that reads EnvironmentOption already sees
  // the new values.
  if (OnDefaultCharCode) OnDefaultCharCode(code);
}

}  // namespace qm
