// The window list's menu items, their actions and the window-selection dialog.
#include "ui/WindowList.h"

#include <algorithm>

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "platform/gui/MenuItem.h"
#include "ui/WindowCaption.h"

namespace qm {

namespace {

constexpr char kMoreWindowsCaption[] = "その他のウィンドウ(&M)...";
constexpr char kDialogCaption[] = "ウィンドウの選択";
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;

}  // namespace

// "R&D" becomes "R&&D", which a menu shows as "R&D" without making the D a mnemonic.
QString MenuLiteral(const QString& caption) {
  QString literal = caption;
  literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return literal;
}

TWinListAction::TWinListAction(TWindowList* list) : TAction(list), List(list) {}

// A Number of 0 or less marks the entry for further windows. Otherwise Number 3 and the title
// "R&D" give "&3 R&&D". The title is put in last, so a "%1" in it is not taken for a placeholder.
void TWinListAction::ShowCaption() {
  if (Number <= 0) {
    SetCaption(kMoreWindowsCaption);
    return;
  }
  // The leading "&N" is the item's mnemonic; an "&" of the caption must show as itself.
  const QString caption = QStringLiteral("&%1 %2").arg(Number).arg(MenuLiteral(WindowCaption(Form)));
  SetCaption(caption.toStdString());
}

bool TWinListAction::Update() {
  ShowCaption();
  // The mark is worked out here, against the window the owner reports as active, because Rebuild
  // leaves it cleared.
  SetChecked(Number > 0 && List && Form && List->QueryActive() == Form.data());
  return true;
}

bool TWinListAction::Execute() {
  if (!List || !List->OnClick) return true;
  // A copy: the handler may change the list, and with it this action.
  const auto click = List->OnClick;
  // The handler gets null for the further-windows entry, and also for an entry whose window has
  // gone.
  click(*List, Number < 1 ? nullptr : Form.data());
  return true;
}

TWindowList::TWindowList(TComponent* owner) : TComponent(owner) {}

TWindowList::~TWindowList() {
  // These connections have no receiver object, so they would outlive the list and call Forget on
  // it after its end.
  for (const QMetaObject::Connection& watch : watches_) QObject::disconnect(watch);
  if (windowMenu_) windowMenu_->RemoveFreeNotification(this);
  // Deleting an item can come back through Notification, which erases from items_; the loop walks
  // a moved copy that this cannot change.
  std::vector<TMenuItem*> items = std::move(items_);
  items_.clear();
  for (TMenuItem* item : items) delete item;
  delete separator_;
  separator_ = nullptr;
  std::vector<TWinListAction*> actions = std::move(actions_);
  actions_.clear();
  for (TWinListAction* action : actions) delete action;
}

void TWindowList::AddWindow(QWidget* window) {
  if (!window || std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return;
  windows_.push_back(window);
  // windows_ holds plain pointers, so the watch must drop a window when it is destroyed. Its
  // connection sits at the same index in watches_, and the two lists are changed together.
  watches_.push_back(QObject::connect(window, &QObject::destroyed, [this, window] { Forget(window); }));
  Rebuild();
}

void TWindowList::RemoveWindow(QWidget* window) {
  const auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return;
  const auto index = it - windows_.begin();
  QObject::disconnect(watches_[static_cast<size_t>(index)]);
  watches_.erase(watches_.begin() + index);
  windows_.erase(it);
  Rebuild();
}

// Runs from the window's destroyed signal: the pointer serves for comparison and is not
// dereferenced. Erasing it before Rebuild keeps the dying window's title from being read. The
// connection ends with its sender and needs no disconnecting.
void TWindowList::Forget(QWidget* window) {
  const auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return;
  const auto index = it - windows_.begin();
  watches_.erase(watches_.begin() + index);
  windows_.erase(it);
  Rebuild();
}

void TWindowList::SetMaxCount(int count) {
  maxCount_ = std::clamp(count, kMinCount, kMaxCount);
  Rebuild();
}

void TWindowList::SetWindowMenu(TMenuItem* menu) {
  if (windowMenu_ == menu) return;
  // The items are taken out of the old menu, not deleted, and Rebuild puts the same ones into the
  // new menu. With a null menu they stay in reserve.
  TakeItemsOut();
  if (windowMenu_) windowMenu_->RemoveFreeNotification(this);
  windowMenu_ = menu;
  if (menu) menu->FreeNotification(this);
  Rebuild();
}

void TWindowList::TakeItemsOut() {
  for (TMenuItem* item : items_)
    if (item->Parent()) item->Parent()->Remove(item);
  if (separator_ && separator_->Parent()) separator_->Parent()->Remove(separator_);
}

void TWindowList::Rebuild() {
  if (!windowMenu_) return;
  // One slot more than the maximum, for the further-windows entry. With a maximum of 5 and 7
  // windows, six items are kept: five numbered 1 to 5, and the last with number 0.
  const auto wanted = static_cast<size_t>(maxCount_) + 1;
  while (items_.size() < wanted) {
    auto* item = new TMenuItem(this);
    item->FreeNotification(this);
    items_.push_back(item);
  }
  while (actions_.size() < wanted) {
    auto* action = new TWinListAction(this);
    action->FreeNotification(this);
    actions_.push_back(action);
  }
  while (items_.size() > wanted) {
    TMenuItem* item = items_.back();
    // Taken off the list first, so that Notification finds nothing left to erase when the item is
    // deleted.
    items_.pop_back();
    delete item;
  }
  while (actions_.size() > wanted) {
    TWinListAction* action = actions_.back();
    actions_.pop_back();
    delete action;
  }
  // Done before the separator is decided, so that Count below sees just the menu's own commands
  // and no line or items of an earlier run.
  TakeItemsOut();
  const int shown = std::min(static_cast<int>(windows_.size()), maxCount_);
  const bool more = static_cast<int>(windows_.size()) > maxCount_;
  // A line parts the list from the menu's own commands.
  if (shown > 0 && windowMenu_->Count() > 0) {
    if (!separator_) {
      separator_ = new TMenuItem(this);
      separator_->FreeNotification(this);
    }
    separator_->SetCaption("-");
    windowMenu_->Add(separator_);
  }
  const auto place = [this](int index, int number, QWidget* form) {
    TMenuItem* item = items_[static_cast<size_t>(index)];
    TWinListAction* action = actions_[static_cast<size_t>(index)];
    action->Number = number;
    action->Form = form;
    // The check waits for the menu's update: the host may be going while the list changes.
    action->ShowCaption();
    action->SetChecked(false);
    item->SetAction(action);
    windowMenu_->Add(item);
    if (OnNotifyMenu) OnNotifyMenu(*this, *item);
  };
  for (int i = 0; i < shown; ++i) place(i, i + 1, windows_[static_cast<size_t>(i)]);
  if (more) place(shown, 0, nullptr);
}

// Spare items stay in items_ without a place in the menu, so membership is judged by the parent.
std::vector<TMenuItem*> TWindowList::ShownItems() const {
  std::vector<TMenuItem*> shown;
  for (TMenuItem* item : items_)
    if (windowMenu_ && item->Parent() == windowMenu_) shown.push_back(item);
  return shown;
}

// The index counts slots, not windows: with few windows listed it can return an action whose item
// is not in the menu.
TWinListAction* TWindowList::ItemAction(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= actions_.size()) return nullptr;
  return actions_[static_cast<size_t>(index)];
}

QWidget* TWindowList::QueryActive() { return OnQueryActive ? OnQueryActive(*this) : nullptr; }

void TWindowList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  if (component == windowMenu_) {
    // Its items went with it.
    windowMenu_ = nullptr;
    return;
  }
  std::erase(items_, component);
  std::erase(actions_, component);
  if (component == separator_) separator_ = nullptr;
}

QWidget* TWindowList::ShowWindowDialog() {
  TWinListDialog dialog;
  dialog.setMinimumSize(kDialogMinWidth, kDialogMinHeight);
  dialog.resize(std::max(DialogWidth, kDialogMinWidth), std::max(DialogHeight, kDialogMinHeight));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
  // The windows as they are now: a window that goes while the dialog shows is not chosen.
  std::vector<QPointer<QWidget>> listed;
  // listed keeps the order of the rows, so a row number leads back to its window.
  for (QWidget* window : windows_) {
    dialog.ListBox().addItem(WindowCaption(window));
    listed.emplace_back(window);
  }
  if (OnQueryActive) {
    QWidget* active = OnQueryActive(*this);
    const auto it = std::find(windows_.begin(), windows_.end(), active);
    // No active window, or one that is not listed, leaves no line current.
    dialog.ListBox().setCurrentRow(it == windows_.end() ? -1 : static_cast<int>(it - windows_.begin()));
  }
  // The arrow keys move in the list from the first press.
  dialog.ListBox().setFocus(Qt::OtherFocusReason);
  QWidget* result = nullptr;
  if (dialog.exec() == QDialog::Accepted) {
    // The selected line: the list makes its first line current, unselected, when it takes the focus.
    const QList<QListWidgetItem*> selected = dialog.ListBox().selectedItems();
    const int row = selected.isEmpty() ? -1 : dialog.ListBox().row(selected.front());
    if (row >= 0 && static_cast<size_t>(row) < listed.size()) result = listed[static_cast<size_t>(row)].data();
  }
  // The size is kept after a cancel too, for the next showing.
  DialogWidth = dialog.width();
  DialogHeight = dialog.height();
  return result;
}

TWinListDialog::TWinListDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      okButton_(new QPushButton(QStringLiteral("OK"), this)),
      cancelButton_(new QPushButton(QStringLiteral("キャンセル"), this)),
      listBox_(new QListWidget(this)) {
  setWindowTitle(QString::fromUtf8(kDialogCaption));
  setSizeGripEnabled(true);
  okButton_->setObjectName("OKButton");
  cancelButton_->setObjectName("CancelButton");
  listBox_->setObjectName("ListBox");
  okButton_->resize(kButtonWidth, kButtonHeight);
  cancelButton_->resize(kButtonWidth, kButtonHeight);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(listBox_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  setMinimumSize(TWindowList::kDialogMinWidth, TWindowList::kDialogMinHeight);
  resize(TWindowList::kDialogMinWidth, TWindowList::kDialogMinHeight);
}

void TWinListDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A button 24 high placed 28 above the bottom leaves 4 pixels below it.
  const int y = height() - 28;
  // Two 80-pixel buttons and the 40 between them take 200 pixels, centred: at a width of 300 they
  // start at 50 and 170, and the second ends at 250.
  const int x = (width() - 160 - 40) / 2;
  okButton_->move(x, y);
  cancelButton_->move(x + 120, y);
  // The list starts at 4 and ends 4 above the buttons, hence y - 8; a very low dialog would make
  // that negative.
  listBox_->setGeometry(4, 4, width() - 8, std::max(0, y - 8));
}

}  // namespace qm
