/*
 * Shows a store's entries as rows of name and value and turns the user's typing, adding and
 * deleting into changes of that store. The list asks for its rows through callbacks, which lead to
 * the virtual methods a derived frame supplies. Edits travel back through StoreValue, AddEntry,
 * DeleteEntry and ClearEntries, and the store's notice then renews the list in StoreChanged. The
 * column split lives in InOptWindowSeparater, outside the frame, and is applied again on showing
 * and resizing. A derived constructor must end with FinishCreation, which fills the list and
 * starts the listening.
 */
#include "ide/runset/PropListFrame.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "foundation/LineHistory.h"
#include "foundation/NotifyStore.h"
#include "ide/actions/ActionCreation.h"
#include "ide/cgi/ActionToolButton.h"
#include "ide/options/WindowOption.h"
#include "ide/project/ProjectWindow.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/KeyCodes.h"
#include "ui/LtAction.h"

namespace qm {

namespace {

constexpr char kCategory[] = "RunSettings";

}  // namespace

// No rows are read here: Count and NameAt are pure virtual until the derived object is under
// construction, so that work waits for FinishCreation.
TPropListFrame::TPropListFrame(QWidget* parent, TCustomNotifyStore& store, TLineHistory* nameHistory,
                               TLineHistory* valueHistory, const TPropListFrameTexts& texts)
    : QWidget(parent),
      store_(store),
      nameHistory_(nameHistory),
      valueHistory_(valueHistory),
      toolBar_(new QToolBar(this)),
      nameBox_(new QComboBox(toolBar_)),
      propList_(new TPropListBox(this)),
      actions_(new TActionList(nullptr)) {
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(16, 16));
  nameBox_->setObjectName("NameBox");
  nameBox_->setEditable(true);
  nameBox_->setInsertPolicy(QComboBox::NoInsert);
  // A name typed is not completed to a longer one used before.
  nameBox_->setCompleter(nullptr);
  // The key press may go to the box or to its inner line edit, so both are watched for Enter.
  nameBox_->installEventFilter(this);
  nameBox_->lineEdit()->installEventFilter(this);
  toolBar_->addWidget(nameBox_);
  propList_->setObjectName("PropListBox1");

  using E = TMethod<void(TObject*)>;
  addAction_ = &CreateFrameAction(texts.AddName, texts.AddCaption, E::Of<&TPropListFrame::AddExecute>(this),
                                  E::Of<&TPropListFrame::AddUpdate>(this));
  deleteAction_ = &CreateFrameAction(texts.DeleteName, texts.DeleteCaption,
                                     E::Of<&TPropListFrame::DeleteExecute>(this),
                                     E::Of<&TPropListFrame::DeleteUpdate>(this));
  deleteAction_->SetShortCut(VK_DELETE);
  deleteAllAction_ = &CreateFrameAction(texts.DeleteAllName, texts.DeleteAllCaption,
                                        E::Of<&TPropListFrame::DeleteAllExecute>(this),
                                        E::Of<&TPropListFrame::DeleteAllUpdate>(this));
  addButton_ = new TActionToolButton(*addAction_, style()->standardIcon(QStyle::SP_FileDialogNewFolder), toolBar_);
  toolBar_->addWidget(addButton_);
  AddToolButton(*deleteAction_, style()->standardIcon(QStyle::SP_DialogDiscardButton));
  AddToolButton(*deleteAllAction_, style()->standardIcon(QStyle::SP_DialogResetButton));

  // The list keeps its own item count, which is renewed after the store has changed, so the
  // callbacks check an index against Count() before they use it.
  propList_->OnData = [this](TCustomPropListBox&, int32_t index, TPropItem& item) {
    if (index >= 0 && index < Count()) GetRow(index, item);
  };
  propList_->OnUpdate = [this](TCustomPropListBox&, int32_t index) {
    if (index < 0 || index >= Count()) return;
    storing_ = true;
    StoreValue(index, propList_->EditText());
    storing_ = false;
  };
  propList_->OnDropDown = [this](TCustomPropListBox&, int32_t, std::vector<std::string>& list) {
    if (valueHistory_) list = valueHistory_->Lines();
  };
  propList_->OnRefer = [this](TCustomPropListBox&, int32_t index) {
    if (index >= 0 && index < Count()) Refer(index);
  };
  propList_->OnChange = [this](TCustomPropListBox&) { RowChanged(); };
  propList_->OnChangeSpliter = [this](TCustomPropListBox&) { SpliterMoved(); };
  propList_->OnChangeText = [](TCustomPropListBox&) { MarkOpenProjectModified(); };
  propList_->OnKeyDown = [this](TVirtualKey& key, Qt::KeyboardModifiers shift) { ListKeyDown(key, shift); };
  QObject::connect(nameBox_, &QComboBox::editTextChanged, this, [this] { addAction_->Update(); });
}

TPropListFrame::~TPropListFrame() {
  // The store is held by reference and must outlive the frame. Without the removal its next notice
  // would call into a destroyed object.
  store_.RemoveNotifyEvent(TNotifyEvent::Of<&TPropListFrame::StoreChanged>(this));
  // The action list was made without an owner, so the frame frees it.
  delete actions_;
}

void TPropListFrame::FinishCreation() {
  // The count must be known before row 0 can be selected. Listening starts last, when the list and
  // the name box are already filled.
  propList_->SetItemCount(Count());
  ApplySharedSpliter();
  if (Count() > 0) propList_->SetItemIndex(0);
  ReloadNameBox();
  RowChanged();
  store_.AddNotifyEvent(TNotifyEvent::Of<&TPropListFrame::StoreChanged>(this));
}

TCustomAction& TPropListFrame::CreateFrameAction(const char* name, const char* caption,
                                                 TMethod<void(TObject*)> execute, TMethod<void(TObject*)> update) {
  // The new action joins whichever list is current, so the frame's own list takes that place for
  // the call and the previous one is put back afterwards.
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  TLtAction* action = CreateEventAction(name, caption, caption, kCategory, execute, update);
  SetCurrentActionList(previous);
  return *action;
}

void TPropListFrame::AddToolButton(TCustomAction& action, const QIcon& icon) {
  toolBar_->addWidget(new TActionToolButton(action, icon, toolBar_));
}

void TPropListFrame::TakeFocus() {
  if (propList_->ItemIndex() >= 0)
    propList_->setFocus();
  else
    nameBox_->setFocus();
}

bool TPropListFrame::EndEdit() { return propList_->CommitEdit(); }

int32_t TPropListFrame::Spliter() const { return propList_->Spliter(); }

void TPropListFrame::LayOut() {
  const int toolBarHeight = toolBar_->sizeHint().height();
  toolBar_->setGeometry(0, 0, width(), toolBarHeight);
  // A frame 20 high with a toolbar of 26 gives the list a height of 0, not -6.
  propList_->setGeometry(0, toolBarHeight, width(), std::max(height() - toolBarHeight, 0));
}

void TPropListFrame::SetSpliter(int32_t spliter) {
  // A hidden frame hears of its size only when shown; its list must know it now.
  LayOut();
  applyingShared_ = true;
  propList_->SetSpliter(spliter);
  applyingShared_ = false;
  // The box ends 2 pixels short of the split but never gets narrower than 40: a split of 120 gives
  // 118, one of 30 gives 40. The split is read back from the list, which may have clamped the
  // value asked for.
  nameBox_->setFixedWidth(std::max(propList_->Spliter() - 2, 40));
}

void TPropListFrame::ApplySharedSpliter() { SetSpliter(InOptWindowSeparater); }

void TPropListFrame::GetRow(int32_t index, TPropItem& item) const {
  item.Name = NameAt(index);
  item.EditStyle = TPropEditStyle::DropDown;
  item.ReadOnly = false;
}

void TPropListFrame::StoreChanged(TObject*) {
  // The count is renewed first, so the redraw that follows matches the entries the store now has.
  propList_->SetItemCount(Count());
  // The list's own edit was just written: the editor holds that text already.
  if (storing_)
    propList_->update();
  else
    propList_->UpdateView();
}

void TPropListFrame::RowChanged() {
  const int32_t index = propList_->ItemIndex();
  // The blocker holds back editTextChanged, so Add is updated once, by the explicit call below.
  // With the selected row's name in the box, Add is disabled because IndexOfName finds that name.
  const QSignalBlocker blocker(nameBox_);
  nameBox_->setEditText(index >= 0 && index < Count() ? QString::fromStdString(NameAt(index)) : QString());
  addAction_->Update();
}

void TPropListFrame::SpliterMoved() {
  nameBox_->setFixedWidth(std::max(propList_->Spliter() - 2, 40));
  // A move caused by SetSpliter ends here with just the name box adjusted. Other moves become the
  // shared split and are reported to OnSpliterChanged.
  if (applyingShared_) return;
  InOptWindowSeparater = propList_->Spliter();
  if (OnSpliterChanged) OnSpliterChanged(*this);
}

void TPropListFrame::ReloadNameBox() {
  // Clearing and refilling the box changes its edit text, so the text is saved here and put back
  // at the end.
  const QString text = nameBox_->currentText();
  const QSignalBlocker blocker(nameBox_);
  nameBox_->clear();
  if (nameHistory_)
    for (const std::string& line : nameHistory_->Lines()) nameBox_->addItem(QString::fromStdString(line));
  nameBox_->setEditText(text);
}

void TPropListFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A frame made hidden had no width to hold the shared split.
  if (propList_->Spliter() != InOptWindowSeparater) ApplySharedSpliter();
}

void TPropListFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  // A list that was too narrow for the shared split had clamped it; after growing it can take the
  // full value again.
  if (propList_->Spliter() != InOptWindowSeparater) ApplySharedSpliter();
}

bool TPropListFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Enter on the numeric pad carries the keypad modifier, which must not count as a held key.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
      (watched == nameBox_ || watched == nameBox_->lineEdit())) {
    // The action's state is brought up to date with the typed name first. True swallows the key,
    // so it does not also press a dialog's default button; with Add disabled the key goes on its
    // normal way.
    addAction_->Update();
    return addAction_->Enabled() && addAction_->Execute();
  }
  return QWidget::eventFilter(watched, event);
}

void TPropListFrame::ListKeyDown(TVirtualKey& key, Qt::KeyboardModifiers shift) {
  // Del removes a row only while the list itself has the focus; in the editor it deletes a
  // character, and the editor hands every key to the list first.
  if (key != VK_DELETE || (shift & ~Qt::KeypadModifier) != Qt::NoModifier) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus != propList_ && focus != propList_->Client()) return;
  deleteAction_->Update();
  if (!deleteAction_->Enabled()) return;
  deleteAction_->Execute();
  // A zero key marks the press as used up. On the early returns above it stays as it was for the
  // list to handle.
  key = 0;
}

void TPropListFrame::AddUpdate(TObject*) {
  const std::string name = nameBox_->currentText().toStdString();
  // Names are unique within the frame: an empty name or one already listed cannot be added. A
  // hidden frame keeps its actions disabled.
  addAction_->SetEnabled(isVisible() && !name.empty() && IndexOfName(name) < 0);
}

void TPropListFrame::AddExecute(TObject*) {
  const std::string name = nameBox_->currentText().toStdString();
  // The conditions are tested again because Execute may come without a fresh update.
  // PrepareStoreChange stands last, so the pending edit is written only when the name can be
  // added.
  if (name.empty() || IndexOfName(name) >= 0 || !PrepareStoreChange()) return;
  const int32_t index = AddEntry(name);
  // The list must count the new row before that row can be selected.
  propList_->SetItemCount(Count());
  propList_->SetItemIndex(index);
  propList_->setFocus();
  // The history takes the name before the box is reloaded, so the drop-down already offers it.
  if (nameHistory_) nameHistory_->Add(name);
  ReloadNameBox();
  RowChanged();
}

void TPropListFrame::DeleteUpdate(TObject*) {
  deleteAction_->SetEnabled(isVisible() && propList_->ItemIndex() >= 0);
}

void TPropListFrame::DeleteExecute(TObject*) {
  const int32_t index = propList_->ItemIndex();
  // The pending edit is written while its row still has its index; after the deletion that index
  // could belong to the next entry.
  if (index < 0 || index >= Count() || !PrepareStoreChange()) return;
  DeleteEntry(index);
  propList_->SetItemCount(Count());
  // If deleting the last of three rows leaves no selection, row 1 is selected. With no rows left
  // the index is -1, which selects nothing.
  if (propList_->ItemIndex() < 0) propList_->SetItemIndex(Count() - 1);
  RowChanged();
}

void TPropListFrame::DeleteAllUpdate(TObject*) { deleteAllAction_->SetEnabled(isVisible() && Count() > 0); }

void TPropListFrame::DeleteAllExecute(TObject*) {
  // A refused edit stops the clearing too, and all entries stay.
  if (Count() == 0 || !PrepareStoreChange()) return;
  ClearEntries();
  propList_->SetItemCount(0);
  RowChanged();
}

}  // namespace qm
