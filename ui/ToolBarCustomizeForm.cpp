/*
 * Runs the window with two pages: the toolbars with their check marks, and the commands by
 * category, to be added or dragged onto a toolbar. The constructor builds and connects the
 * controls; Open then fills them from the dialog and shows the window. Changes to toolbars go
 * through the dialog, and a row of the toolbar page serves directly as an index into the dialog's
 * toolbar list, so both must keep the same order. While filling_ is set, check marks changed by
 * the form itself are not taken for the user's clicks. UpdateActions sets the buttons' enabled
 * states from the current selections and has to run after these change.
 */
#include "ui/ToolBarCustomizeForm.h"

#include <QCollator>
#include <QFont>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/DragControl.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/LogFont.h"
#include "ui/AcceleratorText.h"
#include "ui/ApplicationHelp.h"
#include "ui/FormParts.h"
#include "ui/NeoToolBar.h"
#include "ui/ToolBarCustomizeDialog.h"

namespace qm {

using forms::Text;

namespace {

// An action that is not a TCustomAction has no caption to give and yields an empty text, which
// also takes part in the sorting of the commands.
std::string CaptionOf(const TContainedAction* action) {
  const auto* custom = dynamic_cast<const TCustomAction*>(action);
  return custom ? custom->Caption() : std::string();
}

// -1 stands for no picture.
int ImageIndexOf(const TContainedAction* action) {
  const auto* custom = dynamic_cast<const TCustomAction*>(action);
  return custom ? custom->ImageIndex() : -1;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, QRect bounds) {
  auto* button = new QPushButton(Text(caption), parent);
  button->setGeometry(bounds);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* caption, QRect bounds, QWidget* buddy) {
  auto* label = new QLabel(Text(caption), parent);
  label->setGeometry(bounds);
  // The letter after & in the caption moves the focus to the buddy, so the buddy has to be made
  // before its label.
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// Groups the actions by category name, keeping their list order inside a category. An action
// without a category name appears only under all commands, which is sorted by caption. For
// example, Cut (Edit), Open (File), Copy (Edit) and About (none) give Edit with Cut and Copy, File
// with Open, and the full list About, Copy, Cut, Open.
std::vector<TCommandCategory> CommandCategories(const std::vector<TContainedAction*>& actions) {
  std::vector<TCommandCategory> categories;
  TCommandCategory all{{}, kAllCommandsCategory};
  for (TContainedAction* action : actions) {
    const std::string& name = action->Category();
    auto category = std::find_if(categories.begin(), categories.end(),
                                 [&](const TCommandCategory& item) { return item.Name == name; });
    if (category != categories.end())
      category->Actions.push_back(action);
    else if (!name.empty())
      categories.push_back({{action}, name});
    all.Actions.push_back(action);
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The sort is stable, so captions that compare equal without regard to case stay in action list
  // order.
  std::stable_sort(all.Actions.begin(), all.Actions.end(), [&](const TContainedAction* a, const TContainedAction* b) {
    return collator.compare(Text(CaptionOf(a)), Text(CaptionOf(b))) < 0;
  });
  std::stable_sort(categories.begin(), categories.end(), [&](const TCommandCategory& a, const TCommandCategory& b) {
    return collator.compare(Text(a.Name), Text(b.Name)) < 0;
  });
  // Added after the sort so that it stays last whatever its name. It is there even for an empty
  // action list, so the result has at least one category for Open to select.
  categories.push_back(std::move(all));
  return categories;
}

TToolBarCustomizeForm::TToolBarCustomizeForm(TToolBarCustomizeDialog& dialog, QWidget* ownerWindow)
    : TForm(&dialog, ownerWindow, Qt::Dialog | Qt::WindowStaysOnTopHint), dialog_(dialog) {
  // Closing the form also deletes it; the dialog learns of this through the destroyed signal and
  // drops its pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("ToolBarCustomizeForm");
  BuildWindow();
}

void TToolBarCustomizeForm::BuildWindow() {
  QFont font(Text(SubstituteFaceName("ＭＳ Ｐゴシック")));
  // The controls below are placed in fixed pixels, so the font is sized in pixels too; a size in
  // points would vary with the screen's resolution and could outgrow them.
  font.setPixelSize(12);
  setFont(font);
  setFixedSize(380, 294);

  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(8, 8, 364, 246);
  // The pages are made without a parent because addTab hands them to the tab widget.
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, Text("ツールバー"));
  PageControl1->addTab(TabSheet2, Text("コマンド"));

  CheckListBox1 = new QListWidget(TabSheet1);
  CheckListBox1->setGeometry(8, 24, 236, 186);
  Label1 = MakeLabel(TabSheet1, "ツールバー(&A)", QRect(8, 6, 200, 16), CheckListBox1);
  Button3 = MakeButton(TabSheet1, "追加", QRect(252, 24, 96, 24));
  Button4 = MakeButton(TabSheet1, "削除", QRect(252, 54, 96, 24));
  Button7 = MakeButton(TabSheet1, "クリア", QRect(252, 84, 96, 24));
  Button5 = MakeButton(TabSheet1, "もとに戻す", QRect(252, 114, 96, 24));
  Button6 = MakeButton(TabSheet1, "デフォルト", QRect(252, 144, 96, 24));

  ListBox1 = new QListWidget(TabSheet2);
  ListBox1->setGeometry(8, 24, 112, 120);
  Label2 = MakeLabel(TabSheet2, "分類(&G)", QRect(8, 6, 112, 16), ListBox1);
  ListView1 = new QListWidget(TabSheet2);
  ListView1->setGeometry(128, 24, 220, 120);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setBackgroundRole(QPalette::Button);
  Label3 = MakeLabel(TabSheet2, "コマンド(&D)", QRect(128, 6, 220, 16), ListView1);
  Label4 = new QLabel(Text("コマンドを追加するにはアイコンをツールバーに対してドラッグ＆ドロップしてください。"
                           "ツールバー上のアイコンをバーの外へドラッグすると削除されます。"),
                      TabSheet2);
  Label4->setGeometry(8, 148, 340, 34);
  Label4->setWordWrap(true);
  Button8 = MakeButton(TabSheet2, "ツールバーに追加", QRect(228, 186, 120, 24));

  Button1 = MakeButton(this, "閉じる", QRect(216, 262, 75, 24));
  Button2 = MakeButton(this, "ヘルプ", QRect(297, 262, 75, 24));

  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { DeleteActionExecute(); });
  connect(Button7, &QPushButton::clicked, this, [this] { ClearActionExecute(); });
  connect(Button5, &QPushButton::clicked, this, [this] { RestoreActionExecute(); });
  connect(Button6, &QPushButton::clicked, this, [this] { DefaultActionExecute(); });
  connect(Button8, &QPushButton::clicked, this, [this] { AddBtnActionExecute(); });
  connect(Button1, &QPushButton::clicked, this, [this] { close(); });
  connect(Button2, &QPushButton::clicked, this, [this] { HelpActionExecute(); });
  // itemChanged is also emitted when the program changes an item, not only on a click; filling_
  // tells the two apart.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { CheckListBox1ClickCheck(item); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { ShowCategory(row); });
  connect(ListView1, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
  connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { AddBtnActionExecute(); });
  // Mouse events of a list go to its viewport and key events to the list itself, so eventFilter
  // has to watch both.
  ListView1->viewport()->installEventFilter(this);
  ListView1->installEventFilter(this);
}

void TToolBarCustomizeForm::SetHelpContext(int32_t context) {
  helpContext_ = context;
  UpdateActions();
}

void TToolBarCustomizeForm::Open() {
  ListView1->setIconSize(QSize(16, 16));
  FillToolBarPage();
  std::vector<TContainedAction*> actions;
  if (TActionList* list = dialog_.ActionList())
    for (int i = 0; i < list->ActionCount(); ++i) actions.push_back(list->Action(i));
  // Has to be set before a category row is selected below, because ShowCategory reads it.
  categories_ = CommandCategories(actions);
  ListBox1->clear();
  for (const TCommandCategory& category : categories_) ListBox1->addItem(Text(category.Name));
  // Making row 0 current fills the command list, through currentRowChanged and ShowCategory.
  ListBox1->setCurrentRow(0);
  // Centred on the screen it opens on.
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  // Subtracting half the form's size from the screen's centre gives its top left corner: for an
  // available area of 1920 by 1040 at (0, 0), (959, 519) less (189, 146) is (770, 373).
  if (screen) move(screen->availableGeometry().center() - rect().center());
  UpdateActions();
  show();
}

void TToolBarCustomizeForm::FillToolBarPage() {
  // Setting an item's flags already emits itemChanged. Without this guard the row, having no check
  // mark yet, would read as unchecked and its visible toolbar would be hidden.
  filling_ = true;
  CheckListBox1->clear();
  TToolBarList& toolBars = dialog_.ToolBars();
  for (int i = 0; i < toolBars.Count(); ++i) {
    auto* item = new QListWidgetItem(Text(toolBars.Names(i)), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(dialog_.DoGetVisible(toolBars.ToolBars(i)) ? Qt::Checked : Qt::Unchecked);
    // The toolbar as it stands now is what the restore button returns to, so each refill of the
    // page also moves that point.
    toolBars.TakeSnapshot(i, dialog_.ActionList());
  }
  filling_ = false;
  UpdateActions();
}

void TToolBarCustomizeForm::UpdateChecks() {
  filling_ = true;
  TToolBarList& toolBars = dialog_.ToolBars();
  // The toolbar list can be longer than the rows: Button3Click shows a new toolbar before it adds
  // the row, and the owner may ask for an update from within that event.
  for (int i = 0; i < toolBars.Count() && i < CheckListBox1->count(); ++i)
    CheckListBox1->item(i)->setCheckState(dialog_.DoGetVisible(toolBars.ToolBars(i)) ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}

void TToolBarCustomizeForm::CheckListBox1ClickCheck(QListWidgetItem* /*item*/) {
  if (filling_) return;
  TToolBarList& toolBars = dialog_.ToolBars();
  // The changed item is not needed: each row is compared with what the owner reports, and only a
  // difference is passed on. A change of anything but the check mark thus does nothing.
  for (int i = 0; i < toolBars.Count() && i < CheckListBox1->count(); ++i) {
    const bool checked = CheckListBox1->item(i)->checkState() == Qt::Checked;
    if (checked != dialog_.DoGetVisible(toolBars.ToolBars(i))) dialog_.DoChangeVisible(toolBars.ToolBars(i), checked);
  }
}

void TToolBarCustomizeForm::ShowCategory(int index) {
  // Row -1, no current category, leaves the commands shown as they are.
  if (index == currentCategory_ || index < 0 || index >= static_cast<int>(categories_.size())) return;
  currentCategory_ = index;
  ListView1->clear();
  TImageList* images = dialog_.Images();
  // The separator takes row 0, so the command at index n of the category stands at row n + 1;
  // SelectedCommand counts on this.
  auto* separator = new QListWidgetItem(Text("セパレータ"), ListView1);
  if (images) separator->setIcon(images->Icon(dialog_.SeparaterImageIndex()));
  for (TContainedAction* action : categories_[static_cast<size_t>(index)].Actions) {
    auto* item = new QListWidgetItem(Text(StripAccelerators(CaptionOf(action))), ListView1);
    if (images) item->setIcon(images->Icon(ImageIndexOf(action)));
  }
  UpdateActions();
}

// A null result has two meanings, and selected tells them apart: true for the separator in row 0,
// false when nothing is selected. Row 3 gives the category's action at index 2.
TContainedAction* TToolBarCustomizeForm::SelectedCommand(bool& selected) const {
  const int row = ListView1->currentRow();
  // A list can have a current row that is not selected, so both are checked.
  selected = row >= 0 && ListView1->currentItem() && ListView1->currentItem()->isSelected();
  if (!selected || row == 0 || currentCategory_ < 0) return nullptr;
  const std::vector<TContainedAction*>& actions = categories_[static_cast<size_t>(currentCategory_)].Actions;
  return row - 1 < static_cast<int>(actions.size()) ? actions[static_cast<size_t>(row - 1)] : nullptr;
}

// A selected separator counts as a command here, so SelectedCommand's flag is used and its result
// ignored. The add button needs a selection on both pages: the toolbar to add to and the command.
void TToolBarCustomizeForm::UpdateActions() {
  const bool toolBarSelected = CheckListBox1->currentRow() >= 0;
  bool commandSelected = false;
  SelectedCommand(commandSelected);
  Button4->setEnabled(toolBarSelected);
  Button7->setEnabled(toolBarSelected);
  Button5->setEnabled(toolBarSelected);
  Button6->setEnabled(static_cast<bool>(dialog_.OnSetDefault));
  Button2->setEnabled(helpContext_ != 0);
  Button8->setEnabled(toolBarSelected && commandSelected);
}

void TToolBarCustomizeForm::Button3Click() {
  // The input box is transient for the form, so the form stays above every other window.
  bool ok = false;
  const QString name = QInputDialog::getText(this, Text("ツールバーの追加"), Text("ツールバーの名前:"),
                                             QLineEdit::Normal, QString(), &ok);
  if (!ok || name.isEmpty()) return;
  TCustomNeoToolBar* toolBar = dialog_.AddToolBar(name.toStdString());
  if (!toolBar) return;
  // The toolbar is shown before its row is made, and the check mark then takes what the owner
  // reports, so it stays clear if the toolbar did not become visible.
  dialog_.DoChangeVisible(toolBar, true);
  filling_ = true;
  auto* item = new QListWidgetItem(name, CheckListBox1);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(dialog_.DoGetVisible(toolBar) ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
  // Relies on AddToolBar having put the new toolbar last in the list, just as its row is the last
  // one. The snapshot lets the restore button work for it as well.
  dialog_.ToolBars().TakeSnapshot(dialog_.ToolBars().Count() - 1, dialog_.ActionList());
  UpdateActions();
}

void TToolBarCustomizeForm::DeleteActionExecute() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= dialog_.ToolBars().Count()) return;
  // The row goes only if the owner really deleted the toolbar, when its list entry is gone too, so
  // rows and indexes stay in step. takeItem gives up the item, which leaves its deletion to the
  // caller.
  if (dialog_.DeleteToolBar(dialog_.ToolBars().ToolBars(row))) delete CheckListBox1->takeItem(row);
  UpdateActions();
}

void TToolBarCustomizeForm::ClearActionExecute() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= dialog_.ToolBars().Count()) return;
  // Only the controls go; the toolbar, its row and its snapshot stay, so RestoreActionExecute can
  // bring the controls back.
  dialog_.ClearToolBar(dialog_.ToolBars().ToolBars(row));
}

void TToolBarCustomizeForm::RestoreActionExecute() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= dialog_.ToolBars().Count()) return;
  dialog_.RestoreToolBar(row);
}

void TToolBarCustomizeForm::DefaultActionExecute() {
  if (!dialog_.OnSetDefault) return;
  const auto answer = QMessageBox::question(this, Text(dialog_.Title()), Text("デフォルトのツールバーに設定しますか？"),
                                            QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  // The old toolbars are removed before the owner sets up the defaults. Refilling the page
  // afterwards matches the rows to the new list and takes new snapshots, so restoring then leads
  // back to the defaults.
  dialog_.ResetToolBars();
  dialog_.DoSetDefault();
  FillToolBarPage();
}

void TToolBarCustomizeForm::HelpActionExecute() {
  if (helpContext_ != 0) ShowHelpContext(helpContext_);
}

void TToolBarCustomizeForm::AddBtnActionExecute() {
  const int row = CheckListBox1->currentRow();
  bool selected = false;
  TContainedAction* action = SelectedCommand(selected);
  // The test is on selected and not on action, because a null action with selected true is the
  // separator, which can be added too.
  if (row < 0 || row >= dialog_.ToolBars().Count() || !selected) return;
  TCustomNeoToolBar* toolBar = dialog_.ToolBars().ToolBars(row);
  if (!toolBar) return;
  if (QWidget* control = dialog_.DoCreateControl(action)) toolBar->AddButton(control);
  activateWindow();
}

// Handles Enter on the command list, and on its viewport turns a press followed by enough movement
// into a drag. A press only records its place and goes on to the list, which still has to select
// the line.
bool TToolBarCustomizeForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
      AddBtnActionExecute();
      // Enter has been used up here and does not reach the list as well.
      return true;
    }
  }
  if (watched != ListView1->viewport()) return TForm::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The list selects the line under the press only after this filter: the line itself decides.
    pressed_ = mouse->button() == Qt::LeftButton && ListView1->itemAt(mouse->position().toPoint()) != nullptr;
    pressPoint_ = mouse->position().toPoint();
  } else if (event->type() == QEvent::MouseButtonRelease) {
    pressed_ = false;
  } else if (event->type() == QEvent::MouseMove && pressed_) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    bool selected = false;
    // By now the list has handled the press, so the selection is the pressed line.
    TContainedAction* action = SelectedCommand(selected);
    // Measured along each axis by itself: if the drag distance were 5, a move of (4, 4) would not
    // start a drag, but (0, -5) would.
    const QPoint moved = mouse->position().toPoint() - pressPoint_;
    if ((mouse->buttons() & Qt::LeftButton) && selected &&
        (std::abs(moved.x()) >= kCommandDragDistance || std::abs(moved.y()) >= kCommandDragDistance)) {
      // Cleared before the drag begins, so that further moves of the same press do not create
      // another control.
      pressed_ = false;
      if (QWidget* control = dialog_.DoCreateControl(action))
        if (auto* drag = dynamic_cast<TDragControl*>(control)) drag->BeginDrag(true);
      // The list does not get this move, which could otherwise carry its selection to another
      // line.
      return true;
    }
  }
  return TForm::eventFilter(watched, event);
}

void TToolBarCustomizeForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Has the same effect as the close button, including the deletion of the form.
    close();
    return;
  }
  TForm::keyPressEvent(event);
}

}  // namespace qm
