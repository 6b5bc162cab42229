/*
 * Ties the debugger's breakpoint list to a sortable view, a popup menu and the markers in the open
 * source pages. Commands and the dialog change the list; its notifications come back through
 * ListNotified, which brings rows_ into step, refreshes the model and restores the selection, or
 * through ListChanged, which just repaints. Compound changes hold the list's lock, and repaint
 * requests from another thread are queued to the GUI thread. Where a page is open for the file,
 * deletion and moves deal with its marker first, so that page and list agree.
 */
#include "ide/debugwin/BreakPointWindow.h"

#include <array>
#include <mutex>
#include <span>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPalette>
#include <QVBoxLayout>

#include "debug/session/BreakPointList.h"
#include "foundation/LineHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/ToolListLook.h"
#include "ide/actions/ActionCreation.h"
#include "ide/actions/MenuFile.h"
#include "ide/debugwin/BPLinker.h"
#include "ide/debugwin/BreakPointListModel.h"
#include "ide/debugwin/BreakPointSetDialog.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PerlModuleManager.h"
#include "platform/gui/Color.h"
#include "platform/gui/PopupMenu.h"
#include "platform/os/GuiCallQueue.h"
#include "resources/BreakPointTexts.h"
#include "ui/LtAction.h"
#include "ui/NfListView.h"

namespace qm {

namespace {

constexpr char kBreakPointCategory[] = "BreakPoint";

// The cast is unchecked, so the update handlers that use it may be bound to TCustomAction senders
// only.
TCustomAction* AsAction(TObject* sender) { return static_cast<TCustomAction*>(sender); }

}  // namespace

// The model takes rows_ by reference. That works because the class declares rows_ before model_,
// so it is constructed first whatever this list says.
TBreakPointWindow::TBreakPointWindow(TComponent* owner, TBreakPointList& list, TPerlModuleManager* modules)
    : TBaseToolWindow(owner),
      list_(list),
      modules_(modules),
      model_(new TBreakPointListModel(rows_, this)),
      view_(new TNfListView(this)),
      actions_(new TActionList(this)),
      popupMenu_(new TPopupMenu(this)) {
  view_->setObjectName("ListView1");
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionsClickable(true);
  // Full paths need room; stored widths replace these.
  view_->header()->resizeSection(0, 260);
  view_->header()->resizeSection(2, 160);
  // The filter lets eventFilter see the keys before the view turns them into selection moves.
  view_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // A scroll area reports this position in viewport coordinates, so the viewport, not the view,
  // maps it to the screen; otherwise the menu would be off by the header's height.
  QObject::connect(view_, &QWidget::customContextMenuRequested, view_, [this](const QPoint& at) {
    const QPoint global = view_->viewport()->mapToGlobal(at);
    popupMenu_->Popup(global.x(), global.y());
  });
  QObject::connect(view_, &QAbstractItemView::doubleClicked, this, [this] { JumpExecute(nullptr); });
  QObject::connect(view_->header(), &QHeaderView::sectionClicked, this, [this](int section) { SortByColumn(section); });

  // The commands come before the menu, whose loading is handed the list that holds them.
  CreateCommands();
  const std::array<TActionList*, 1> lists{actions_};
  LoadMenuFileEx(popupMenu_->Items(), "BreakPoint.mcf", std::span<TActionList* const>(lists));

  // The list may hold breakpoints already, loaded before the window came.
  rows_.Follow(list_, TListNotifyKind::Reloaded, nullptr);
  model_->Refresh();
  // Subscribing comes last, when rows and model are filled, so a notification finds a complete
  // window. The destructor removes the same two handlers.
  list_.AddNotifyEvent(TNotifyEvent::Of<&TBreakPointWindow::ListChanged>(this));
  list_.AddListNotifyEvent(TListNotifyEvent::Of<&TBreakPointWindow::ListNotified>(this));
}

TBreakPointWindow::~TBreakPointWindow() {
  // Another site may have been set since; it is cleared only while it is still this window.
  if (PageDebugSite() == this) SetPageDebugSite(nullptr);
  // The breakpoints stay: the debugger owns them and the desktop or project may still save them;
  // pages that outlive the window keep their markers' breakpoints.
  list_.RemoveListNotifyEvent(TListNotifyEvent::Of<&TBreakPointWindow::ListNotified>(this));
  list_.RemoveNotifyEvent(TNotifyEvent::Of<&TBreakPointWindow::ListChanged>(this));
  // The view lays out its rows while it is hidden on the way out: view and model go while the rows exist.
  delete view_;
  // Left to the base class, view and model would be deleted as children only after the member
  // rows_ is destroyed. Deleting a child takes it off its parent, so neither is deleted twice.
  delete model_;
}

void TBreakPointWindow::CreateCommands() {
  // CreateEventAction gets no list argument and works with the current action list, so that is
  // switched for the calls below and put back at the end. An early return in between would leave
  // later actions in this window's list.
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  const E selected = E::Of<&TBreakPointWindow::SelectedUpdate>(this);
  const E rowsExist = E::Of<&TBreakPointWindow::RowsExistUpdate>(this);
  CreateEventAction("BreakPoint_Add", "追加(&A)...", "ブレークポイントを追加します", kBreakPointCategory,
                    E::Of<&TBreakPointWindow::AddExecute>(this), {});
  CreateEventAction("BreakPoint_Delete", "削除(&D)", "選択されているブレークポイントを削除します", kBreakPointCategory,
                    E::Of<&TBreakPointWindow::DeleteExecute>(this), selected);
  // This command has its own update handler because it shows a check mark as well as being enabled
  // by a selected row.
  CreateEventAction("BreakPoint_ToggleEnable", "有効(&E)", "選択されているブレークポイントの有効状態を切り替えます",
                    kBreakPointCategory, E::Of<&TBreakPointWindow::ToggleEnableExecute>(this),
                    E::Of<&TBreakPointWindow::ToggleEnableUpdate>(this));
  CreateEventAction("BreakPoint_DeleteAll", "すべて削除(&N)", "すべてのブレークポイントを削除します", kBreakPointCategory,
                    E::Of<&TBreakPointWindow::DeleteAllExecute>(this), rowsExist);
  CreateEventAction("BreakPoint_DisableAll", "すべて無効化(&T)", "すべてのブレークポイントを無効状態にします",
                    kBreakPointCategory, E::Of<&TBreakPointWindow::DisableAllExecute>(this), rowsExist);
  CreateEventAction("BreakPoint_EnableAll", "すべて有効化(&C)", "すべてのブレークポイントを有効状態にします",
                    kBreakPointCategory, E::Of<&TBreakPointWindow::EnableAllExecute>(this), rowsExist);
  CreateEventAction("BreakPoint_Jmp", "ソース表示(&V)", "選択されているブレークポイントの位置にジャンプします",
                    kBreakPointCategory, E::Of<&TBreakPointWindow::JumpExecute>(this), selected);
  CreateEventAction("BreakPoint_Edit", "プロパティ(&P)", "選択されているブレークポイントを編集します", kBreakPointCategory,
                    E::Of<&TBreakPointWindow::EditExecute>(this), selected);
  CreateToolWindowToggles(*this, kBreakPointCategory);
  SetCurrentActionList(previous);
}

void TBreakPointWindow::SetListFont(const QFont& font) { ApplyToolListLook(*view_, font); }

// Null without a module manager, for an empty name, for a file that is not open, and for an open
// module that is no TEditorFrame. It does not open files; JumpExecute does that.
TEditorFrame* TBreakPointWindow::SourcePage(const std::string& fileName) const {
  return modules_ && !fileName.empty() ? dynamic_cast<TEditorFrame*>(modules_->FindFile(fileName)) : nullptr;
}

void TBreakPointWindow::RepaintPage(const std::string& fileName) const {
  if (TEditorFrame* page = SourcePage(fileName)) page->RepaintMarks();
}

// The list's change notification: what the rows show changed. It may come from the session's
// reader thread; the rows belong to the GUI thread.
void TBreakPointWindow::ListChanged(TObject*) {
  TGuiCallQueue& queue = GuiCallQueue();
  if (queue.IsGuiThread()) {
    model_->Repaint();
    view_->viewport()->update();
    return;
  }
  // The call may run after the window is destroyed. It holds just a weak_ptr to life_, which has
  // expired by then, so the captured this is not touched.
  queue.Queue([this, life = std::weak_ptr<char>(life_)] {
    if (life.lock()) model_->Repaint();
  });
}

void TBreakPointWindow::ListNotified(TObject*, TListNotifyKind kind, void* item) {
  // The selection is remembered as a breakpoint, before Follow changes the rows, because its row
  // number may shift: with A, B, C and C selected in row 2, deleting A puts C in row 1.
  TBreakPoint* selected = SelectedBreakPoint();
  rows_.Follow(list_, kind, static_cast<TBreakPoint*>(item));
  // Only the addresses are compared here; a deleted item must not be looked up or selected again.
  if (kind == TListNotifyKind::Deleted && selected == item) selected = nullptr;
  if (kind == TListNotifyKind::Cleared) selected = nullptr;
  RowsChanged(selected);
}

// Selects the given breakpoint again at its present row; one no longer among the rows leaves the
// selection as the refresh left it.
void TBreakPointWindow::RowsChanged(TBreakPoint* selected) {
  model_->Refresh();
  const int32_t row = rows_.IndexOf(selected);
  if (row >= 0) Select(row);
  UpdateActions();
}

void TBreakPointWindow::UpdateActions() {
  for (int i = 0; i < actions_->ActionCount(); ++i) actions_->Action(i)->Update();
}

int32_t TBreakPointWindow::Selected() const { return view_->SelectedRow(); }

void TBreakPointWindow::Select(int32_t row) { view_->SelectRow(row); }

// A running session needs two lines, the one in the page and the one in the script as loaded.
// Without a session, or with loadedLine 0, the plain add with one line is used.
TBreakPoint* TBreakPointWindow::AddBreakPoint(const std::string& fileName, int32_t line, const TBreakPoint* templ,
                                              TMarker* /*marker*/, int32_t loadedLine) {
  // The marker keeps the breakpoint in its page's record; the page answers for it from there.
  TBreakPoint* breakPoint = SessionActive() && loadedLine > 0
                                ? list_.AddBreakPointDuringSession(fileName, line, loadedLine)
                                : list_.AddBreakPoint(fileName, line);
  // The condition is all that is taken from the template; its pass count is not copied.
  if (templ && breakPoint) breakPoint->SetCondition(templ->GetCondition());
  return breakPoint;
}

TBreakPoint* TBreakPointWindow::AddBreakPoint(const std::string& fileName, int32_t line, TMarker* marker,
                                              int32_t loadedLine) {
  return AddBreakPoint(fileName, line, nullptr, marker, loadedLine);
}

void TBreakPointWindow::DeleteBreakPoint(TBreakPoint* breakPoint) { list_.DeleteBreakPoint(breakPoint); }

// The breakpoint stays in the list when its marker is released, so a repaint is enough.
void TBreakPointWindow::ReleaseMarker(TBreakPoint*) { model_->Repaint(); }

std::unique_ptr<TMMLinker> TBreakPointWindow::LinkBreakPointFile(const std::string& fileName) {
  if (!modules_) return nullptr;
  std::unique_ptr<TBPLinker> linker = modules_->AddLinker<TBPLinker>(fileName, 0);
  linker->SetBreakPoints(&list_);
  return linker;
}

void TBreakPointWindow::DeleteBreakPointWithMarker(TBreakPoint* breakPoint) {
  if (!breakPoint) return;
  // DeleteAllBreakPoints already holds this lock when it calls here, so ListLock has to be one
  // that the same thread can take again.
  std::lock_guard guard(list_.ListLock());
  TEditorFrame* page = SourcePage(breakPoint->GetFileName());
  // The marker's removal takes the breakpoint with it.
  if (!page || !page->DeleteBreakPointMarker(breakPoint)) list_.DeleteBreakPoint(breakPoint);
}

void TBreakPointWindow::DeleteAllBreakPoints() {
  std::lock_guard guard(list_.ListLock());
  // Each deletion takes a row out through ListNotified. Going from the end, with three rows 2, 1,
  // 0, keeps the rows still to be visited at their numbers; going up would skip some.
  for (int32_t row = rows_.Count(); row-- > 0;) DeleteBreakPointWithMarker(rows_.At(row));
}

void TBreakPointWindow::SetAllEnabled(bool value) {
  {
    // The lock covers the walk over the rows alone; the view and the commands are refreshed once,
    // after it is released.
    std::lock_guard guard(list_.ListLock());
    for (int32_t row = 0; row < rows_.Count(); ++row) {
      TBreakPoint* breakPoint = rows_.At(row);
      breakPoint->SetEnabled(value);
      RepaintPage(breakPoint->GetFileName());
    }
  }
  model_->Repaint();
  UpdateActions();
}

void TBreakPointWindow::SortByColumn(int32_t column) {
  // The column becomes an enumerator below, so numbers outside the enumeration's range are turned
  // away first.
  if (column < 0 || column > static_cast<int32_t>(TBreakPointColumn::PassCount)) return;
  // The flag starts false and turns before sorting: the first click sorts ascending, the second
  // descending, even on another column.
  sortAscending_ = !sortAscending_;
  TBreakPoint* selected = SelectedBreakPoint();
  rows_.Sort(static_cast<TBreakPointColumn>(column), sortAscending_);
  RowsChanged(selected);
  list_.NotifyChange();
}

bool TBreakPointWindow::MoveSelected(int32_t step) {
  const int32_t row = Selected();
  // The target row is not checked here: for row 0 and step -1 this asks for Exchange(0, -1) and
  // relies on a false result to leave everything as it was.
  if (row < 0 || !rows_.Exchange(row, row + step)) return false;
  // After the exchange the moved breakpoint sits at row + step, so the selection travels with it
  // and the key can be pressed again.
  RowsChanged(rows_.At(row + step));
  list_.NotifyChange();
  return true;
}

bool TBreakPointWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_ || event->type() != QEvent::KeyPress) return TBaseToolWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Keys of the numeric keypad carry KeypadModifier; without masking it, keypad Enter would fail
  // the NoModifier test below.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  // Exactly one of the two modifiers counts; Ctrl+Shift with an arrow goes on to the base class.
  const bool moving = modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier;
  if (moving && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
    MoveSelected(key->key() == Qt::Key_Up ? -1 : 1);
    // The key is consumed even when the row could not move, or the view would extend or shift its
    // selection.
    return true;
  }
  if (modifiers == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    if (SelectedBreakPoint()) EditExecute(nullptr);
    return true;
  }
  return TBaseToolWindow::eventFilter(watched, event);
}

bool TBreakPointWindow::ShowDialog(TBreakPointSetDialog& dialog) {
  if (RunDialog) return RunDialog(dialog);
  return dialog.ShowModal() == TModalResult::mrOk;
}

TBreakPoint* TBreakPointWindow::AddFromDialog(const TBreakPointSetDialog& dialog) {
  const std::string typed = dialog.FileName();
  if (typed.empty()) return nullptr;
  const std::string fileName = ModuleFileName(typed);
  // Held until condition and pass count are set, so a thread taking the same lock does not meet
  // the breakpoint half filled in.
  std::lock_guard guard(list_.ListLock());
  TBreakPoint* breakPoint = nullptr;
  // The page is asked first, as it can mark the breakpoint as well, but only while this window is
  // the pages' debugger site. If it gives none, the breakpoint goes straight into the list.
  if (TEditorFrame* page = SourcePage(fileName); page && PageDebugSite() == this)
    breakPoint = page->AddBreakPointAtLine(dialog.Line());
  // The last nullptr cannot become an int32_t, so this picks the overload with a template, and
  // loadedLine stays 0.
  if (!breakPoint) breakPoint = AddBreakPoint(fileName, dialog.Line(), nullptr, nullptr);
  breakPoint->SetCondition(dialog.Condition());
  breakPoint->SetPassCount(dialog.PassCount());
  return breakPoint;
}

void TBreakPointWindow::EditFromDialog(TBreakPoint* breakPoint, const TBreakPointSetDialog& dialog) {
  // Membership is tested before the pointer is first followed, since the breakpoint may have been
  // deleted while the dialog was open.
  if (!breakPoint || rows_.IndexOf(breakPoint) < 0) return;
  const std::string typed = dialog.FileName();
  // An emptied file name keeps the present file instead of cancelling the edit.
  const std::string fileName = typed.empty() ? breakPoint->GetFileName() : ModuleFileName(typed);
  {
    std::lock_guard guard(list_.ListLock());
    const std::string oldName = breakPoint->GetFileName();
    TEditorFrame* oldPage = SourcePage(oldName);
    TEditorFrame* newPage = SourcePage(fileName);
    // Left where it is, the breakpoint keeps its line and its marker.
    const bool moved = fileName != oldName || dialog.Line() != breakPoint->GetLine();
    if (moved) {
      // The old page lets go of the marker while the breakpoint still has its old file and line.
      if (oldPage) oldPage->DetachBreakPointMarker(breakPoint);
      // The line typed is a line of the file as loaded: an open page knows where it went since.
      const int32_t mapped = newPage ? newPage->MappedLine(dialog.Line()) : -1;
      breakPoint->MoveTo(fileName, mapped < 0 ? dialog.Line() : mapped, dialog.Line());
    }
    breakPoint->SetCondition(dialog.Condition());
    breakPoint->SetPassCount(dialog.PassCount());
    if (newPage) {
      // A breakpoint that has moved, or had no marker yet, gets one at its current line; one
      // already marked here keeps it.
      if (!newPage->BreakPointMarker(breakPoint)) newPage->LinkBreakPoint(breakPoint, breakPoint->GetLine());
      newPage->RepaintMarks();
    }
  }
  // Listeners are told after the lock is released and all fields are set, so they see the finished
  // edit.
  list_.NotifyChange();
  model_->Repaint();
}

void TBreakPointWindow::LoadState(TStoreReader& reader) {
  // The base state is read before the column widths, the order in which SaveState writes them;
  // change both together.
  TBaseToolWindow::LoadState(reader);
  LoadColumnWidths(reader, *view_);
}

void TBreakPointWindow::SaveState(TStoreWriter& writer) {
  TBaseToolWindow::SaveState(writer);
  SaveColumnWidths(writer, *view_);
}

void TBreakPointWindow::AddExecute(TObject*) {
  TBreakPointSetDialog dialog;
  dialog.SetCaption(QString::fromUtf8(kTextBreakPointAddCaption));
  if (TEditorFrame* page = ActiveSourcePage ? ActiveSourcePage() : nullptr) {
    std::string fileName;
    int32_t line = 1;
    page->GetCaretPosition(fileName, line);
    dialog.SetFileName(fileName);
    dialog.SetLine(line);
  }
  if (!ShowDialog(dialog)) return;
  // Selecting relies on ListNotified having put the new row into rows_ during the add.
  if (TBreakPoint* breakPoint = AddFromDialog(dialog)) Select(rows_.IndexOf(breakPoint));
}

void TBreakPointWindow::DeleteExecute(TObject*) { DeleteBreakPointWithMarker(SelectedBreakPoint()); }

void TBreakPointWindow::ToggleEnableExecute(TObject*) {
  TBreakPoint* breakPoint = SelectedBreakPoint();
  if (!breakPoint) return;
  breakPoint->SetEnabled(!breakPoint->Enabled());
  RepaintPage(breakPoint->GetFileName());
  model_->Repaint();
  UpdateActions();
}

void TBreakPointWindow::ToggleEnableUpdate(TObject* sender) {
  const TBreakPoint* breakPoint = SelectedBreakPoint();
  AsAction(sender)->SetEnabled(breakPoint != nullptr);
  AsAction(sender)->SetChecked(breakPoint && breakPoint->Enabled());
}

void TBreakPointWindow::DeleteAllExecute(TObject*) { DeleteAllBreakPoints(); }
void TBreakPointWindow::DisableAllExecute(TObject*) { SetAllEnabled(false); }
void TBreakPointWindow::EnableAllExecute(TObject*) { SetAllEnabled(true); }

void TBreakPointWindow::JumpExecute(TObject*) {
  TBreakPoint* breakPoint = SelectedBreakPoint();
  if (!breakPoint || !modules_) return;
  // Unlike SourcePage, this opens the file if need be. If the page has no marker for the
  // breakpoint, it is still opened but not scrolled.
  auto* page = dynamic_cast<TEditorFrame*>(modules_->FindOrOpenFile(breakPoint->GetFileName()));
  // Opening the file may have marked the breakpoint just now.
  if (page)
    if (TMarker* marker = page->BreakPointMarker(breakPoint)) page->ShowMarker(marker);
}

void TBreakPointWindow::EditExecute(TObject*) {
  TBreakPoint* breakPoint = SelectedBreakPoint();
  if (!breakPoint) return;
  TBreakPointSetDialog dialog;
  dialog.SetCaption(QString::fromUtf8(kTextBreakPointEditCaption));
  dialog.SetFileName(breakPoint->GetFileName());
  // EditFromDialog compares the dialog's line with this same value, so pressing OK with file and
  // line untouched is not taken for a move.
  dialog.SetLine(breakPoint->GetLine());
  dialog.SetCondition(breakPoint->GetCondition());
  dialog.SetPassCount(breakPoint->PassCount());
  if (!ShowDialog(dialog)) return;
  // The dialog ran events: the breakpoint may have gone meanwhile.
  EditFromDialog(breakPoint, dialog);
}

void TBreakPointWindow::SelectedUpdate(TObject* sender) { AsAction(sender)->SetEnabled(Selected() >= 0); }

void TBreakPointWindow::RowsExistUpdate(TObject* sender) { AsAction(sender)->SetEnabled(rows_.Count() > 0); }

}  // namespace qm
