/*
 * Builds a two-column form over a shortcut manager and edits its bindings in place. SetManager
 * fills the category box, and each choice feeds the next: SelectCategory lists the commands and
 * drops the current one, SelectCommand shows the description, RefreshShortCuts lists the
 * shortcuts, and UpdateActions sets the buttons. Rows are matched to the manager's objects by
 * index alone, so the lists must keep the order they were filled in. category_ and command_ are
 * borrowed pointers; after those objects are freed, SetManager must run before the form is used
 * further. OK and Cancel only set the modal result and change no binding.
 */
#include "ui/ShortCutManagerDialog.h"

#include <algorithm>
#include <string>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/DialogButtonRow.h"
#include "ui/FormParts.h"
#include "ui/KCEdit.h"
#include "ui/SCCategory.h"
#include "ui/SCCommand.h"
#include "ui/ShortCutManager.h"
#include "ui/ShortCutText.h"

namespace qm {

using forms::Named;
using forms::Text;

namespace {

QTreeWidget* FlatTree(QWidget* parent, const char* name) {
  auto* tree = Named(new QTreeWidget(parent), name);
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setColumnCount(1);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  return tree;
}

QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
  auto* button = Named(new QPushButton(Text(caption), parent), name);
  // In a Qt dialog an auto-default button takes over Enter while it has focus. With this off,
  // focusing a button such as AddButton does not move that role away from the default button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TShortCutManagerDialog::TShortCutManagerDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("ShortCutManagerDialog");
  SetCaption(Text(kShortCutDialogTitle));
  Label1 = Named(new QLabel(Text("カテゴリ(&T)"), this), "Label1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // The letter after & in a label's text works as a shortcut key only through a buddy, the widget
  // that then gets the focus.
  Label1->setBuddy(ComboBox1);
  Label2 = Named(new QLabel(Text("コマンド(&M)"), this), "Label2");
  TreeView1 = FlatTree(this, "TreeView1");
  Label2->setBuddy(TreeView1);
  Label3 = Named(new QLabel(Text("新しいショートカット(&W)"), this), "Label3");
  KCEdit1 = Named(new TKCEdit(this), "KCEdit1");
  Label3->setBuddy(KCEdit1);
  Label4 = Named(new QLabel(Text("ショートカット(&X)"), this), "Label4");
  TreeView2 = FlatTree(this, "TreeView2");
  Label4->setBuddy(TreeView2);
  GroupBox1 = Named(new QGroupBox(Text("説明"), this), "GroupBox1");
  Label5 = Named(new QLabel(GroupBox1), "Label5");
  Label5->setWordWrap(true);
  Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  (new QVBoxLayout(GroupBox1))->addWidget(Label5);

  AddButton = Button(this, "追加(&A)", "AddButton");
  DeleteButton = Button(this, "削除(&D)", "DeleteButton");
  ClearButton = Button(this, "クリア(&R)", "ClearButton");
  UpButton = Button(this, "上に移動(&U)", "UpButton");
  DownButton = Button(this, "下に移動(&N)", "DownButton");
  LoadFileButton = Button(this, "ファイル読込(&L)", "LoadFileButton");
  SaveFileButton = Button(this, "ファイル保存(&S)", "SaveFileButton");
  Button5 = Button(this, "OK", "Button5");
  Button6 = Button(this, "キャンセル", "Button6");
  HelpButton = Button(this, "ヘルプ(&H)", "HelpButton");

  auto* commands = new QVBoxLayout;
  commands->addWidget(Label1);
  commands->addWidget(ComboBox1);
  commands->addWidget(Label2);
  commands->addWidget(TreeView1, 1);
  commands->addWidget(GroupBox1);
  auto* newKey = new QHBoxLayout;
  newKey->addWidget(KCEdit1, 1);
  newKey->addWidget(AddButton);
  auto* listButtons = new QVBoxLayout;
  for (QPushButton* button : {DeleteButton, ClearButton, UpButton, DownButton}) listButtons->addWidget(button);
  listButtons->addStretch();
  auto* list = new QHBoxLayout;
  list->addWidget(TreeView2, 1);
  list->addLayout(listButtons);
  auto* files = new QHBoxLayout;
  files->addWidget(LoadFileButton);
  files->addWidget(SaveFileButton);
  files->addStretch();
  auto* keys = new QVBoxLayout;
  keys->addWidget(Label3);
  keys->addLayout(newKey);
  keys->addWidget(Label4);
  keys->addLayout(list, 1);
  keys->addLayout(files);
  auto* columns = new QHBoxLayout;
  columns->addLayout(commands, 1);
  columns->addLayout(keys, 1);
  // Only this layout gets the form as its parent. The others are made without one and are taken
  // over by addLayout, which also ties their lifetime to this one.
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(columns, 1);
  whole->addLayout(DialogButtonRow({Button5, Button6, HelpButton}));
  GroupBox1->setMinimumHeight(64);
  resize(520, 400);
  SetDefaultButton(Button5);
  SetCancelButton(Button6);

  // Connected only after the widgets exist, since the handlers reach across them; SelectCategory,
  // for example, touches TreeView1, Label5, TreeView2 and the buttons.
  QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) { SelectCategory(index); });
  QObject::connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
    SelectCommand(TreeView1->currentItem() ? TreeView1->indexOfTopLevelItem(TreeView1->currentItem()) : -1);
  });
  QObject::connect(TreeView2, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
  KCEdit1->OnChange = [this] { UpdateActions(); };
  QObject::connect(AddButton, &QPushButton::clicked, this, [this] { Add(); });
  QObject::connect(DeleteButton, &QPushButton::clicked, this, [this] { Delete(); });
  QObject::connect(ClearButton, &QPushButton::clicked, this, [this] { Clear(); });
  QObject::connect(UpButton, &QPushButton::clicked, this, [this] { Move(-1); });
  QObject::connect(DownButton, &QPushButton::clicked, this, [this] { Move(1); });
  QObject::connect(LoadFileButton, &QPushButton::clicked, this, [this] {
    // Tested at the click, because the owner may set or clear the callback after construction.
    if (OnLoadFile) OnLoadFile();
  });
  QObject::connect(SaveFileButton, &QPushButton::clicked, this, [this] {
    if (OnSaveFile) OnSaveFile();
  });
  QObject::connect(Button5, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
  QObject::connect(Button6, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
  UpdateActions();
}

void TShortCutManagerDialog::SetManager(TShortCutManager* manager) {
  manager_ = manager;
  // Without the blocker, clear and the first addItem would change the current index and run
  // SelectCategory on a half-filled box. The explicit call at the end runs it once instead, also
  // for a null manager, where index -1 empties the form.
  const QSignalBlocker blocker(ComboBox1);
  ComboBox1->clear();
  if (manager_)
    for (int32_t i = 0; i < manager_->CategoryCount(); ++i) ComboBox1->addItem(Text(manager_->Category(i)->Name()));
  ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
  SelectCategory(ComboBox1->currentIndex());
}

void TShortCutManagerDialog::SelectCategory(int index) {
  category_ = manager_ && index >= 0 && index < manager_->CategoryCount() ? manager_->Category(index) : nullptr;
  command_ = nullptr;
  {
    // Clearing the tree can change its current item, which would call SelectCommand in the middle
    // of the refill. As the signal is held back, the description and the shortcut list are reset
    // by hand below.
    const QSignalBlocker blocker(TreeView1);
    TreeView1->clear();
    if (category_)
      for (int32_t i = 0; i < category_->CommandCount(); ++i)
        new QTreeWidgetItem(TreeView1, QStringList(Text(category_->Command(i)->Name())));
    TreeView1->setCurrentItem(nullptr);
  }
  Label5->clear();
  RefreshShortCuts();
}

void TShortCutManagerDialog::SelectCommand(int index) {
  command_ = category_ && index >= 0 && index < category_->CommandCount() ? category_->Command(index) : nullptr;
  Label5->setText(command_ ? Text(command_->Description()) : QString());
  RefreshShortCuts();
}

void TShortCutManagerDialog::RefreshShortCuts() {
  {
    const QSignalBlocker blocker(TreeView2);
    TreeView2->clear();
    if (command_)
      for (int32_t i = 0; i < command_->ShortCutCount(); ++i)
        new QTreeWidgetItem(TreeView2, QStringList(Text(ShortCutToText(command_->ShortCut(i)))));
  }
  // Needed here because the blocked signals of TreeView2 did not reach UpdateActions.
  UpdateActions();
}

int TShortCutManagerDialog::SelectedShortCut() const {
  QTreeWidgetItem* item = TreeView2->currentItem();
  // A Qt tree can have a current item that is not selected, so both are required before a row
  // counts as chosen.
  return item && item->isSelected() ? TreeView2->indexOfTopLevelItem(item) : -1;
}

void TShortCutManagerDialog::SelectShortCut(int index) {
  // An index outside the list, such as -1, gives a null item, and setCurrentItem then leaves no
  // row current.
  QTreeWidgetItem* item = TreeView2->topLevelItem(index);
  TreeView2->setCurrentItem(item);
  if (item) item->setSelected(true);
}

void TShortCutManagerDialog::UpdateActions() {
  const int selected = command_ ? SelectedShortCut() : -1;
  const int count = command_ ? command_->ShortCutCount() : 0;
  // A key whose low byte is 0 cannot be added: 0x4000 masks to 0 and is refused, 0x404F masks to
  // 0x4F and passes. Add repeats the test.
  AddButton->setEnabled(command_ && (KCEdit1->Key() & 0xFF) != 0);
  DeleteButton->setEnabled(selected >= 0);
  ClearButton->setEnabled(count > 0);
  UpButton->setEnabled(selected > 0);
  // With three shortcuts, row 0 allows only down, row 1 both ways and row 2 only up.
  DownButton->setEnabled(selected >= 0 && selected < count - 1);
  LoadFileButton->setEnabled(static_cast<bool>(OnLoadFile));
  SaveFileButton->setEnabled(static_cast<bool>(OnSaveFile));
  HelpButton->setEnabled(HelpContext() != 0);
}

void TShortCutManagerDialog::Add() {
  const TShortCut key = KCEdit1->Key();
  if (!command_ || !manager_ || (key & 0xFF) == 0) {
    Beep();
    return;
  }
  int32_t index = -1;
  TSCCommand* holder = manager_->FindShortCut(key, index);
  if (holder == command_) {
    Beep();
    return;
  }
  if (holder) {
    const QString question =
        Text("ショートカット %1 はすでに使われています。設定を置き換えますか？").arg(Text(ShortCutToText(key)));
    // Cancel is the default answer, and any answer but OK returns before either command is
    // changed.
    if (QMessageBox::question(this, Text(kShortCutDialogTitle), question, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Ok)
      return;
    // Taken from the old holder before command_ receives it, so the two never hold the shortcut at
    // the same time.
    holder->Delete(index);
  }
  command_->AddShortCut(key);
  RefreshShortCuts();
  SelectShortCut(command_->ShortCutCount() - 1);
  // Called once more because currentItemChanged reports a new current item, not a change of
  // selection alone.
  UpdateActions();
}

void TShortCutManagerDialog::Delete() {
  const int selected = SelectedShortCut();
  if (!command_ || selected < 0) return;
  command_->Delete(selected);
  RefreshShortCuts();
  // Keeps the selection near the deleted row. Deleting row 2 of three gives min(2, 1) = 1, the new
  // last row; deleting the only row gives min(0, -1) = -1, no selection.
  SelectShortCut(std::min(selected, static_cast<int>(command_->ShortCutCount()) - 1));
  UpdateActions();
}

void TShortCutManagerDialog::Clear() {
  if (!command_) return;
  command_->Clear();
  RefreshShortCuts();
}

void TShortCutManagerDialog::Move(int by) {
  const int selected = SelectedShortCut();
  const int target = selected + by;
  // The test of selected is not covered by that of target: with nothing selected, -1 + 1 gives
  // target 0, which is in range.
  if (!command_ || selected < 0 || target < 0 || target >= command_->ShortCutCount()) return;
  command_->Move(selected, target);
  QTreeWidgetItem* from = TreeView2->topLevelItem(selected);
  QTreeWidgetItem* to = TreeView2->topLevelItem(target);
  // Swapping two texts saves listing the shortcuts again. It is enough because both callers move
  // by one row, so no row lies between the two.
  const QString text = from->text(0);
  from->setText(0, to->text(0));
  to->setText(0, text);
  SelectShortCut(target);
  UpdateActions();
}

}  // namespace qm
