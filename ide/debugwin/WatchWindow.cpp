/*
 * Shows a list of watches as rows and carries out the commands on them. The vector rows_ holds the
 * display order, and each watch's Index repeats its position there, so the order can be rebuilt
 * when the list is reloaded. Commands that add, delete or edit act on the watch list, whose
 * notifications come back through ListNotify to bring rows_ in line. Sorting and moving work the
 * other way: they reorder rows_ first, renumber, and then tell the list. The model reads rows_
 * itself, so a change to the vector has to be followed by RowsChanged, which resets the model and
 * restores the selection.
 */
#include "ide/debugwin/WatchWindow.h"

#include <algorithm>
#include <array>
#include <span>

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStringView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "debug/session/WatchList.h"
#include "debug/session/debugger/PerlDebugger.h"
#include "foundation/StoreIO.h"
#include "ide/GlobalObjects.h"
#include "ide/ToolListLook.h"
#include "ide/actions/ActionCreation.h"
#include "ide/actions/MenuFile.h"
#include "ide/debugwin/WatchDialog.h"
#include "ide/debugwin/WatchDropTarget.h"
#include "ide/debugwin/WatchListModel.h"
#include "ide/debugwin/WatchValueCell.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/Color.h"
#include "platform/gui/DragDrop.h"
#include "platform/gui/PopupMenu.h"
#include "resources/WatchWindowTexts.h"
#include "ui/LtAction.h"
#include "ui/NfListView.h"

namespace qm {

namespace {

constexpr char kWatchCategory[] = "Watch";
constexpr int kValueColumn = 1;

// Draws the value column itself; the expression column as any list does.
class TWatchValueDelegate : public QStyledItemDelegate {
public:
  explicit TWatchValueDelegate(const TWatchListModel& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // A null watch, for another column or a row the model does not know, falls back to the
    // standard drawing.
    const TWatchListItem* watch = index.column() == kValueColumn ? model_.Row(index.row()) : nullptr;
    if (!watch) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // The row's background and selection, without the default text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Text and icon are cleared after initStyleOption, which fills them from the model; left in,
    // the style would draw them underneath the picture and text painted below.
    background.text.clear();
    background.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    const bool selected = option.state & QStyle::State_Selected;
    QColor color = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // The changed colour is applied last, so it wins over the highlighted text colour on a
    // selected row as well.
    if (watch->Changed() && EnvironmentOption) color = ToQColor(EnvironmentOption->UpdateColor);
    // The painter is shared with the other cells of the view, so the font and clip set here must
    // not outlast this cell. The clip keeps a wide picture or text out of the neighbouring cells.
    painter->save();
    painter->setFont(option.font);
    painter->setClipRect(option.rect);
    PaintWatchValueCell(*painter, option.rect, model_.ValueOf(*watch), color);
    painter->restore();
  }

private:
  const TWatchListModel& model_;
};

// Code-unit order after length: how numbers shown in hexadecimal or bytes compare.
int CompareByLength(std::u16string_view a, std::u16string_view b) {
  // Length decides first, so "FF" (2 units) comes before "100" (3 units), although a plain text
  // comparison would put "100" first because '1' is less than 'F'.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
  // The views refer to the callers' characters without copying them, so a long value costs no
  // allocation per comparison.
  return QStringView(a.data(), static_cast<qsizetype>(a.size()))
      .compare(QStringView(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive);
}

// Tells which watches the value order compares by length instead of as text.
bool ShowsNumberBytes(const TWatchListItem& watch) {
  return watch.Style() == TWatchStyle::Hex || watch.Style() == TWatchStyle::Binary;
}

// A stable insertion sort that never leaves the range, whatever the comparison answers: the
// value order picks its rule by the first watch compared, so it need not be consistent.
template <class Less>
void SortRowsWithin(std::vector<TWatchListItem*>& rows, Less less) {
  for (size_t i = 1; i < rows.size(); ++i) {
    TWatchListItem* moving = rows[i];
    size_t at = i;
    // The bound is tested before rows[at - 1] is read. Equal rows do not pass each other, which
    // keeps the sort stable. With keys 2, 0, 1 the first pass gives 0, 2, 1; the second moves 1
    // past 2, stops at 0 and gives 0, 1, 2.
    while (at > 0 && less(moving, rows[at - 1])) {
      rows[at] = rows[at - 1];
      --at;
    }
    rows[at] = moving;
  }
}

}  // namespace

std::function<bool(TWatchDialog&)>& TWatchWindow::RunDialog() {
  // Created on the first call and shared by all windows; since a reference is returned, assigning
  // to it replaces the dialog runner for later Add and Edit commands.
  static std::function<bool(TWatchDialog&)> run = [](TWatchDialog& dialog) {
    return dialog.ShowModal() == TModalResult::mrOk;
  };
  return run;
}

// The initializers rely on the declaration order of the members: rows_ exists before the model
// that is built over it. With no list given, the debugger's is used, and watches_ stays null if
// there is no debugger either, which is why the methods below test it.
TWatchWindow::TWatchWindow(TComponent* owner, TWatchList* watches)
    : TBaseToolWindow(owner),
      watches_(watches ? watches : PerlDebugger ? &PerlDebugger->Watches() : nullptr),
      model_(new TWatchListModel(rows_, this)),
      list_(new TNfListView(this)),
      actions_(new TActionList(this)),
      popupMenu_(new TPopupMenu(this)) {
  SetCaption(QString::fromUtf8(kTextWatchWindowCaption));
  list_->setObjectName("ListView1");
  list_->setModel(model_);
  list_->setItemDelegate(new TWatchValueDelegate(*model_, list_));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setSortingEnabled(false);
  list_->header()->setSectionsClickable(true);
  list_->header()->setStretchLastSection(true);
  // The filter sees key presses before the list does, so row moves and Enter are handled here
  // instead of as list navigation.
  list_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  QObject::connect(list_, &QWidget::customContextMenuRequested, list_, [this](const QPoint& at) {
    const QPoint global = list_->viewport()->mapToGlobal(at);
    popupMenu_->Popup(global.x(), global.y());
  });
  QObject::connect(list_, &QAbstractItemView::doubleClicked, list_, [this](const QModelIndex&) {
    // Double click and Enter both go through the edit action, so they share one path with the menu
    // command.
    if (TCustomAction* edit = Action("Watch_Edit")) edit->Execute();
  });
  QObject::connect(list_->header(), &QHeaderView::sectionClicked, list_, [this](int column) { SortByColumn(column); });
  // The drop target belongs to the viewport's native window, so it is registered when that window
  // is created and revoked when it is destroyed, rather than once in this constructor.
  list_->OnCreateWnd = [this] { RegisterTextDrop(list_->viewport(), [this](const std::u16string& text) { AddDroppedText(text); }); };
  list_->OnDestroyWnd = [this] { RevokeDragDrop(list_->viewport()); };

  // The actions are created before the menu is loaded, because the loader is handed actions_ to
  // work with.
  CreateCommands();
  const std::array<TActionList*, 1> lists{actions_};
  LoadMenuFileEx(popupMenu_->Items(), "Watch.mcf", std::span<TActionList* const>(lists));
  if (watches_) {
    watches_->AddListNotifyEvent(TListNotifyEvent::Of<&TWatchWindow::ListNotify>(this));
    watches_->AddNotifyEvent(TNotifyEvent::Of<&TWatchWindow::WatchesChanged>(this));
    // Watches already in the list before the subscription sent no notification here, so a reload
    // is played by hand to fill rows_.
    ListNotify(watches_, TListNotifyKind::Reloaded, nullptr);
  }
  // Sets the evaluation state once at the start; later changes arrive through event().
  TakeShowState();
}

TWatchWindow::~TWatchWindow() {
  // The list is laid out again while the base class hides it, after the rows have gone.
  list_->setModel(nullptr);
  if (!watches_) return;
  // The list can outlive this window, so both handlers are taken off again, built from the same
  // object and methods as at registration.
  watches_->RemoveListNotifyEvent(TListNotifyEvent::Of<&TWatchWindow::ListNotify>(this));
  watches_->RemoveNotifyEvent(TNotifyEvent::Of<&TWatchWindow::WatchesChanged>(this));
}

void TWatchWindow::CreateCommands() {
  // CreateEventAction takes no list argument, so the new actions are directed to actions_ by
  // making it the current list. The previous one is put back at the end, or actions created later
  // elsewhere would land in this window's list.
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  const E selected = E::Of<&TWatchWindow::SelectedUpdate>(this);
  CreateEventAction("Watch_Add", "追加(&A)...", "監視式を追加します", kWatchCategory, E::Of<&TWatchWindow::AddExecute>(this),
                    E::Of<&TWatchWindow::AddUpdate>(this));
  CreateEventAction("Watch_Delete", "削除(&D)", "選択されている監視式を削除します", kWatchCategory,
                    E::Of<&TWatchWindow::DeleteExecute>(this), selected);
  CreateEventAction("Watch_ToggleEnable", "有効(&E)", "選択されている監視式の有効状態を切り替えます", kWatchCategory,
                    E::Of<&TWatchWindow::ToggleEnableExecute>(this), E::Of<&TWatchWindow::ToggleEnableUpdate>(this));
  CreateEventAction("Watch_DeleteAll", "すべて削除(&C)", "すべての監視式を削除します", kWatchCategory,
                    E::Of<&TWatchWindow::DeleteAllExecute>(this), selected);
  CreateEventAction("Watch_EnableAll", "すべて有効化(&N)", "すべての監視式を有効状態にします", kWatchCategory,
                    E::Of<&TWatchWindow::EnableAllExecute>(this), E::Of<&TWatchWindow::EnableAllUpdate>(this));
  CreateEventAction("Watch_DisableAll", "すべて無効化(&T)", "すべての監視式を無効状態にします", kWatchCategory,
                    E::Of<&TWatchWindow::DisableAllExecute>(this), selected);
  CreateEventAction("Watch_Edit", "プロパティ(&P)...", "選択されている監視式を編集します", kWatchCategory,
                    E::Of<&TWatchWindow::EditExecute>(this), selected);
  CreateToolWindowToggles(*this, kWatchCategory);
  SetCurrentActionList(previous);
}

// Searches by name, skipping entries that are not TCustomAction. The result is null for an unknown
// name, and callers in this window test for that.
TCustomAction* TWatchWindow::Action(const char* name) const {
  for (int i = 0; i < actions_->ActionCount(); ++i) {
    auto* action = dynamic_cast<TCustomAction*>(actions_->Action(i));
    if (action && action->Name() == name) return action;
  }
  return nullptr;
}

void TWatchWindow::SetListFont(const QFont& font) { ApplyToolListLook(*list_, font); }

// Watches are evaluated only while the user can see them.
void TWatchWindow::TakeShowState() {
  // isHidden() tells whether the window itself was hidden, whatever the state of its parents,
  // which matches the two events that lead here.
  if (watches_) watches_->SetAutoEvaluate(!isHidden());
}

bool TWatchWindow::event(QEvent* event) {
  // The base class handles the event first, so TakeShowState runs after it has reacted to the show
  // or hide.
  const bool result = TBaseToolWindow::event(event);
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) TakeShowState();
  return result;
}

bool TWatchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped because the exact comparisons below would otherwise fail for
    // Enter and the arrows on the numeric keypad.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Exactly one of Shift and Control must be held; both together leave the key to the list.
    const bool moving = modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier;
    if (moving && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      MoveSelected(key->key() == Qt::Key_Up ? -1 : 1);
      // Consumed even when the row is already at the edge and nothing moved, so the list does not
      // change the selection instead.
      return true;
    }
    if (modifiers == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      if (TCustomAction* edit = Action("Watch_Edit")) edit->Execute();
      return true;
    }
  }
  return TBaseToolWindow::eventFilter(watched, event);
}

void TWatchWindow::ListNotify(TObject* /*sender*/, TListNotifyKind kind, void* item) {
  // The selection is remembered as a watch before rows_ changes, since the same row number may
  // stand for another watch afterwards.
  TWatchListItem* keep = SelectedWatch();
  auto* watch = static_cast<TWatchListItem*>(item);
  switch (kind) {
    case TListNotifyKind::Added:
      // A new watch goes to the end whatever the sort order: with 3 rows present it gets Index 3.
      watch->Index = static_cast<int32_t>(rows_.size());
      rows_.push_back(watch);
      break;
    case TListNotifyKind::Deleted:
      std::erase(rows_, watch);
      Renumber();
      // Just the pointers are compared, so this works even if the deleted watch can no longer be
      // read. Dropping keep leaves no row to reselect.
      if (keep == watch) keep = nullptr;
      break;
    case TListNotifyKind::Cleared:
      rows_.clear();
      keep = nullptr;
      break;
    case TListNotifyKind::Reloaded:
      rows_.clear();
      keep = nullptr;
      for (int32_t i = 0; watches_ && i < watches_->Count(); ++i) rows_.push_back(&watches_->Items(i));
      // The list's own order need not be the display order, so the rows are sorted by the Index
      // each watch carries. Renumber then closes gaps and duplicates: indexes 5, 0, 5 put the
      // second watch first, keep the other two in order, and become 0, 1, 2.
      SortRowsWithin(rows_, [](const TWatchListItem* a, const TWatchListItem* b) { return a->Index < b->Index; });
      Renumber();
      break;
  }
  RowsChanged(keep);
}

// No row was added, removed or moved, so the model refreshes its values without a reset and the
// selection needs no restoring.
void TWatchWindow::WatchesChanged(TObject* /*sender*/) { model_->ValuesChanged(); }

// Restores the rule that a watch's Index equals its position in rows_. It follows each removal,
// sort, move or reload.
void TWatchWindow::Renumber() {
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->Index = static_cast<int32_t>(i);
}

void TWatchWindow::RowsChanged(TWatchListItem* keepSelected) {
  // A model reset makes the view lose its selection, so the kept watch is looked up at its new
  // position and selected again. Null, or a watch no longer in rows_, leaves nothing selected.
  model_->Reset();
  if (!keepSelected) return;
  const auto found = std::find(rows_.begin(), rows_.end(), keepSelected);
  if (found != rows_.end()) Select(static_cast<int32_t>(found - rows_.begin()));
}

int32_t TWatchWindow::Selected() const { return list_->SelectedRow(); }

// Depends on the model answering null for row -1, which is how the commands recognise that nothing
// is selected.
TWatchListItem* TWatchWindow::SelectedWatch() const { return model_->Row(Selected()); }

void TWatchWindow::Select(int32_t row) { list_->SelectRow(row); }

void TWatchWindow::SortByColumn(int column) {
  sortAscending_ = !sortAscending_;
  TWatchListItem* keep = SelectedWatch();
  const auto compare = [this, column](const TWatchListItem& a, const TWatchListItem& b) {
    if (column != kValueColumn) return CompareIgnoringCase(a.Expression(), b.Expression());
    const std::u16string& left = model_->ValueOf(a).Display;
    const std::u16string& right = model_->ValueOf(b).Display;
    // The first argument picks the rule. Ascending that is the row being inserted, descending the
    // row above it, so a list mixing styles has no single consistent order.
    return ShowsNumberBytes(a) ? CompareByLength(left, right) : CompareIgnoringCase(left, right);
  };
  if (sortAscending_)
    SortRowsWithin(rows_, [&](const TWatchListItem* a, const TWatchListItem* b) { return compare(*a, *b) < 0; });
  else
    SortRowsWithin(rows_, [&](const TWatchListItem* a, const TWatchListItem* b) { return compare(*b, *a) < 0; });
  Renumber();
  RowsChanged(keep);
  // Renumber wrote the new Index values straight into the watches, so the list has to be told of
  // the change.
  if (watches_) watches_->NotifyChange();
}

void TWatchWindow::MoveSelected(int32_t step) {
  const int32_t from = Selected();
  const int32_t to = from + step;
  // Nothing happens without a selection or at either end: row 0 with step -1 gives -1, and row 2
  // of 3 with step 1 gives 3, both outside the range.
  if (from < 0 || to < 0 || to >= static_cast<int32_t>(rows_.size())) return;
  TWatchListItem* moving = rows_[static_cast<size_t>(from)];
  std::swap(rows_[static_cast<size_t>(from)], rows_[static_cast<size_t>(to)]);
  Renumber();
  // The selection follows the moved watch, so pressing the key again carries it further.
  RowsChanged(moving);
  if (watches_) watches_->NotifyChange();
}

void TWatchWindow::AddDroppedText(const std::u16string& text) {
  const std::vector<std::u16string> expressions = WatchExpressionsOf(text);
  // Returns before the update is opened, so a drop without usable text causes no notification.
  if (!watches_ || expressions.empty()) return;
  watches_->BeginUpdate();
  // Closes the update on leaving the function, also when AddWatch throws; otherwise the list would
  // remain in its updating state.
  struct TEnd {
    TWatchList& list;
    ~TEnd() { list.EndUpdate(); }
  } end{*watches_};
  for (const std::u16string& expression : expressions)
    watches_->AddWatch(expression, true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
}

void TWatchWindow::LoadState(TStoreReader& reader) {
  TBaseToolWindow::LoadState(reader);
  LoadColumnWidths(reader, *list_);
}

void TWatchWindow::SaveState(TStoreWriter& writer) {
  TBaseToolWindow::SaveState(writer);
  SaveColumnWidths(writer, *list_);
}

void TWatchWindow::AddExecute(TObject* /*sender*/) {
  if (!watches_) return;
  TWatchDialog dialog;
  dialog.SetCaption(QString::fromUtf8(kTextWatchAddCaption));
  TWatchDialogValues values;
  // The source of the text is optional, and calling an empty std::function would throw.
  if (SelectedSourceText) values.Expression = SelectedSourceText();
  dialog.SetValues(values);
  // A cancelled dialog leaves the list untouched; the new row appears through ListNotify, not from
  // here.
  if (!RunDialog()(dialog)) return;
  values = dialog.GetValues();
  watches_->AddWatch(std::move(values.Expression), values.Enabled, values.ResultCharCode, values.CharCode,
                     values.Style);
}

void TWatchWindow::AddUpdate(TObject* sender) { static_cast<TCustomAction*>(sender)->SetEnabled(true); }

void TWatchWindow::SelectedUpdate(TObject* sender) {
  static_cast<TCustomAction*>(sender)->SetEnabled(SelectedWatch() != nullptr);
}

void TWatchWindow::DeleteExecute(TObject* /*sender*/) {
  TWatchListItem* watch = SelectedWatch();
  // The selected row cannot be used as the list position, because sorting and moving change the
  // display order alone. IndexOf finds the watch's place in the list itself.
  if (watch && watches_) watches_->DeleteWatch(watches_->IndexOf(*watch));
}

void TWatchWindow::ToggleEnableExecute(TObject* /*sender*/) {
  TWatchListItem* watch = SelectedWatch();
  // Goes through the list rather than the watch, so the list knows of the change.
  if (watch && watches_) watches_->SetEnabled(*watch, !watch->Enabled());
}

void TWatchWindow::ToggleEnableUpdate(TObject* sender) {
  auto* action = static_cast<TCustomAction*>(sender);
  const TWatchListItem* watch = SelectedWatch();
  action->SetEnabled(watch != nullptr);
  // With no selection the check mark is cleared, so it does not linger from the last selected
  // watch.
  action->SetChecked(watch && watch->Enabled());
}

void TWatchWindow::DeleteAllExecute(TObject* /*sender*/) {
  if (watches_) watches_->Clear();
}

void TWatchWindow::SetAllEnabled(bool enabled) {
  if (!watches_) return;
  // The update brackets the loop so that the changes are announced together instead of once per
  // watch.
  watches_->BeginUpdate();
  for (int32_t i = 0; i < watches_->Count(); ++i) watches_->SetEnabled(watches_->Items(i), enabled);
  watches_->EndUpdate();
}

void TWatchWindow::EnableAllExecute(TObject* /*sender*/) { SetAllEnabled(true); }

void TWatchWindow::EnableAllUpdate(TObject* sender) {
  static_cast<TCustomAction*>(sender)->SetEnabled(watches_ && watches_->Count() > 0);
}

void TWatchWindow::DisableAllExecute(TObject* /*sender*/) { SetAllEnabled(false); }

void TWatchWindow::EditExecute(TObject* /*sender*/) {
  TWatchListItem* watch = SelectedWatch();
  if (!watch || !watches_) return;
  TWatchDialog dialog;
  // The order here differs from SetWatch below: Enabled comes fourth in the dialog's values but
  // directly after the expression in the call.
  dialog.SetValues({watch->Expression(), watch->ResultCharCode(), watch->CharCode(), watch->Enabled(), watch->Style()});
  if (!RunDialog()(dialog)) return;
  TWatchDialogValues values = dialog.GetValues();
  // The watch may have gone while the dialog showed (the session ended, the project closed).
  if (watches_->IndexOf(*watch) < 0) return;
  watches_->SetWatch(*watch, std::move(values.Expression), values.Enabled, values.ResultCharCode, values.CharCode,
                     values.Style);
}

}  // namespace qm
