/*
 * Builds a modal form with two tabs over the global EnvironmentOption and moves its values both
 * ways. The constructor creates the controls, wires the buttons and fills the controls once from
 * the option. From then on the edits live in the controls alone until OK copies them back, so
 * cancel has nothing to undo. Browsing and detection only change the text of the path box; the
 * path reaches the option and PerlPathHistory with OK. The work of browse, detect and OK runs
 * inside dialogs::Guarded, which turns an exception into a message box.
 */
#include "ide/dialogs/DebugOptionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/dialogs/DialogParts.h"
#include "ide/dialogs/PerlDetection.h"
#include "ide/windows/AppMessageBox.h"
#include "ide/windows/CharCodeLists.h"
#include "platform/rtl/Exception.h"
#include "ui/CoolDialog.h"
#include "ui/DialogButtonRow.h"

namespace qm {

using dialogs::Named;
using dialogs::Text;

namespace {

constexpr int32_t kDebugOptionHelpContext = 3015;
// Description and pattern alternate, split by '|'. The first pair matches names that begin with
// perl, so a file called perl5.36 is offered too.
constexpr const char* kPerlFilter = "Perl実行ファイル(perl*)|perl*|すべてのファイル(*)|*";
constexpr const char* kPerlNotFound = "Perlを検出することはできませんでした";
// Format puts the detected path in place of %s, so a changed text has to keep that one
// placeholder.
constexpr const char* kPerlFound = "\"%s\"を検出しました。このファイルを設定しますか？";
// The position in this list is the index that CharCodeToListIndex and ListIndexToCharCode work
// with, so the entries must stay in step with those two functions.
constexpr const char* kResultCodeNames[] = {"自動判別", "SJIS", "JIS", "EUC", "UTF8"};

}  // namespace

TDebugOptionDialog::TDebugOptionDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("DebugOptionDialog");
  SetCaption(Text("デバッガ オプション"));
  SetHelpContext(kDebugOptionHelpContext);
  CoolOpenDialog1 = new TCoolOpenDialog(this);
  CoolOpenDialog1->SetName("CoolOpenDialog1");
  CoolOpenDialog1->SetFilter(kPerlFilter);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // The page makers also assign ComboBox1, Button1, Button2 and the check boxes, so both have to
  // run before the connects below and before ShowOption, which use these pointers.
  PageControl1->addTab(MakePathPage(), Text("パス"));
  PageControl1->addTab(MakeQuickWatchPage(), Text("クイックウォッチ"));
  Button3 = Named(new QPushButton(Text("&OK"), this), "Button3");
  Button4 = Named(new QPushButton(Text("キャンセル"), this), "Button4");
  Button5 = Named(new QPushButton(Text("ヘルプ(&H)"), this), "Button5");

  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addWidget(PageControl1);
  whole->addLayout(DialogButtonRow({Button3, Button4, Button5}));
  SetDefaultButton(Button3);
  SetCancelButton(Button4);

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { BrowsePerlPath(); }); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { DetectPerlPath(); }); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      // The result is set after the write: if WriteOption throws, SetModalResult is skipped and
      // Guarded shows the error, so a failed write does not count as OK.
      WriteOption();
      SetModalResult(TModalResult::mrOk);
    });
  });
  QObject::connect(Button4, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button5, &QPushButton::clicked, this, [this] { ShowHelp(); });
  ShowOption();
  resize(420, sizeHint().height());
}

TDebugOptionDialog::~TDebugOptionDialog() = default;

QWidget* TDebugOptionDialog::MakePathPage() {
  // Made without a parent: addTab in the constructor hands the page to the tab widget, which then
  // owns it and the controls on it.
  auto* page = new QWidget;
  auto* group = new QGroupBox(Text("Perlの実行パス"), page);
  ComboBox1 = Named(new QComboBox(group), "ComboBox1");
  ComboBox1->setEditable(true);
  // Without this, Enter in the box would add the typed text to the list, which is to show the
  // history lines alone.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // A path typed by hand is not completed to one entered earlier.
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Button1 = Named(new QPushButton(Text("..."), group), "Button1");
  // In a Qt dialog an auto-default button can take the Enter key; switched off here, Enter is left
  // to the default button, OK.
  Button1->setAutoDefault(false);
  Button1->setFixedWidth(Button1->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  Button2 = Named(new QPushButton(Text("Perlの検出"), group), "Button2");
  Button2->setAutoDefault(false);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(ComboBox1);
  pathRow->addWidget(Button1);
  auto* detectRow = new QHBoxLayout;
  detectRow->addStretch();
  detectRow->addWidget(Button2);
  auto* inGroup = new QVBoxLayout(group);
  inGroup->addLayout(pathRow);
  inGroup->addLayout(detectRow);
  auto* column = new QVBoxLayout(page);
  column->addWidget(group);
  column->addStretch();
  return page;
}

QWidget* TDebugOptionDialog::MakeQuickWatchPage() {
  auto* page = new QWidget;
  CheckBox1 = Named(new QCheckBox(Text("クイックウォッチを使用する"), page), "CheckBox1");
  CheckBox2 = Named(new QCheckBox(Text("配列とハッシュの自動変換を行う"), page), "CheckBox2");
  CheckBox3 = Named(new QCheckBox(Text("配列とハッシュの評価を行う"), page), "CheckBox3");
  auto* group = new QGroupBox(Text("評価結果の文字コード"), page);
  ComboBox2 = Named(new QComboBox(group), "ComboBox2");
  for (const char* name : kResultCodeNames) ComboBox2->addItem(Text(name));
  auto* inGroup = new QVBoxLayout(group);
  inGroup->addWidget(ComboBox2);
  auto* column = new QVBoxLayout(page);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) column->addWidget(box);
  column->addWidget(group);
  column->addStretch();
  return page;
}

void TDebugOptionDialog::ShowOption() {
  // The history goes in before the stored path: SetDropDownLines puts back the text the box had,
  // and setEditText below then replaces it. Without an EnvironmentOption the history is still
  // offered and the other controls keep their initial state.
  if (PerlPathHistory) dialogs::SetDropDownLines(*ComboBox1, PerlPathHistory->Lines());
  if (!EnvironmentOption) return;
  const TEnvironmentOption& option = *EnvironmentOption;
  ComboBox1->setEditText(QString::fromStdString(option.PerlExecutePath));
  CheckBox1->setChecked(option.QuickWatch);
  CheckBox2->setChecked(option.ChangeArrayWatch);
  CheckBox3->setChecked(option.EnableArrayWatch);
  ComboBox2->setCurrentIndex(CharCodeToListIndex(option.QuickWatchResultCharCode));
}

void TDebugOptionDialog::WriteOption() {
  // Read once, so that the option and the history get the same text. The history takes it even
  // when there is no EnvironmentOption.
  const std::string path = dialogs::TextOf(*ComboBox1);
  if (EnvironmentOption) {
    TEnvironmentOption& option = *EnvironmentOption;
    option.PerlExecutePath = path;
    option.QuickWatch = CheckBox1->isChecked();
    option.ChangeArrayWatch = CheckBox2->isChecked();
    option.EnableArrayWatch = CheckBox3->isChecked();
    // A code the list cannot show stays while its entry is left alone.
    if (CharCodeToListIndex(option.QuickWatchResultCharCode) != ComboBox2->currentIndex())
      option.QuickWatchResultCharCode = ListIndexToCharCode(ComboBox2->currentIndex());
  }
  if (PerlPathHistory) PerlPathHistory->Add(path);
}

void TDebugOptionDialog::DetectPerlPath() {
  const std::string found = DetectPerl();
  if (found.empty()) {
    AppMessageBox(kPerlNotFound, MB_ICONINFORMATION);
    return;
  }
  // Only Yes changes the box, and the option itself stays as it was until OK, so a detected path
  // can still be dropped with cancel.
  if (AppMessageBox(Format(kPerlFound, found), MB_YESNO | MB_ICONQUESTION) == IDYES)
    ComboBox1->setEditText(QString::fromStdString(found));
}

void TDebugOptionDialog::BrowsePerlPath() {
  CoolOpenDialog1->SetFileName(dialogs::TextOf(*ComboBox1));
  // When Execute reports no choice, the text in the box stays as typed.
  if (CoolOpenDialog1->Execute()) ComboBox1->setEditText(QString::fromStdString(CoolOpenDialog1->FileName()));
}

}  // namespace qm
