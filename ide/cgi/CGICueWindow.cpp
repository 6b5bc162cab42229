/*
 * Shows the queue of CGI requests and lets the user resume, stop, delete or clear it. The queue
 * reports changes through OnChange, which refreshes the model, restores the selection and updates
 * the actions; the delete and clear commands act on the queue alone and leave the list to that
 * report. Tool buttons and popup menu draw on one action list, so the actions must exist before
 * either is built. Stopping just clears the flag that Active gives out; the window itself starts a
 * request only on resume.
 */
#include "ide/cgi/CGICueWindow.h"

#include <array>
#include <span>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "debug/cgi/CGICueManager.h"
#include "debug/cgi/CGIRequestWindow.h"
#include "debug/cgi/TextHTML.h"
#include "foundation/StoreIO.h"
#include "ide/GlobalObjects.h"
#include "ide/ToolListLook.h"
#include "ide/actions/ActionCreation.h"
#include "ide/actions/MenuFile.h"
#include "ide/cgi/ActionToolButton.h"
#include "ide/cgi/CGICueListModel.h"
#include "platform/gui/Color.h"
#include "platform/gui/PopupMenu.h"
#include "platform/rtl/Exception.h"
#include "resources/CGITexts.h"
#include "ui/LtAction.h"

namespace qm {

namespace {

constexpr char kCGICueCategory[] = "CGICue";

// Matches the exact name. The result is null when no action has it, and CreateToolBar then leaves
// that button out.
TCustomAction* FindAction(const TActionList& list, const char* name) {
  for (int i = 0; i < list.ActionCount(); ++i) {
    auto* action = dynamic_cast<TCustomAction*>(list.Action(i));
    if (action && action->Name() == name) return action;
  }
  return nullptr;
}

}  // namespace

TCGICueWindow::TCGICueWindow(TComponent* owner, TCGICueManager* queue)
    : TBaseToolWindow(owner),
      queue_(queue ? queue : CGICueManager.get()),
      model_(new TCGICueListModel(queue_, this)),
      list_(new QTreeView(this)),
      toolBar_(new QToolBar(this)),
      actions_(new TActionList(this)),
      popupMenu_(new TPopupMenu(this)) {
  list_->setObjectName("ListView1");
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->header()->setStretchLastSection(false);
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(16, 16));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(list_);
  QObject::connect(list_, &QWidget::customContextMenuRequested, list_, [this](const QPoint& at) {
    // The scroll area reports the point in its viewport's coordinates, so the viewport maps it,
    // not the list.
    const QPoint global = list_->viewport()->mapToGlobal(at);
    popupMenu_->Popup(global.x(), global.y());
  });

  CreateCommands();
  CreateToolBar();
  const std::array<TActionList*, 1> lists{actions_};
  LoadMenuFileEx(popupMenu_->Items(), "CGICue.mcf", std::span<TActionList* const>(lists));
  // Set last, because the handler uses the model, the list and the actions. The queue has one such
  // handler, and this assignment replaces the one before.
  if (queue_) queue_->OnChange = [this](TObject*) { QueueChanged(); };
}

TCGICueWindow::~TCGICueWindow() {
  // The handler holds a pointer to this window, and the queue may live on after it.
  if (queue_) queue_->OnChange = nullptr;
}

void TCGICueWindow::CreateCommands() {
  // New actions go to the list that is current, a setting shared with other creators; the previous
  // one is put back once the window's toggles are in as well.
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  CreateEventAction("CGI_Resume", "レジューム(&R)", "CGI実行タスクを実行状態にします", kCGICueCategory,
                    E::Of<&TCGICueWindow::ResumeExecute>(this), E::Of<&TCGICueWindow::ResumeUpdate>(this));
  CreateEventAction("CGI_Stop", "停止(&S)", "CGI実行タスクを停止状態にします", kCGICueCategory,
                    E::Of<&TCGICueWindow::StopExecute>(this), E::Of<&TCGICueWindow::StopUpdate>(this));
  CreateEventAction("CGI_Delete", "削除(&D)", "選択しているCGI実行タスクを削除します", kCGICueCategory,
                    E::Of<&TCGICueWindow::DeleteExecute>(this), E::Of<&TCGICueWindow::DeleteUpdate>(this));
  CreateEventAction("CGI_Clear", "すべて削除(&C)", "CGI実行タスクをすべて削除します", kCGICueCategory,
                    E::Of<&TCGICueWindow::ClearExecute>(this), E::Of<&TCGICueWindow::ClearUpdate>(this));
  CreateEventAction("CGI_ToggleToolbar", "ツールバー(&T)", "ツールバーの表示を切り替えます", kCGICueCategory,
                    E::Of<&TCGICueWindow::ToggleToolbarExecute>(this),
                    E::Of<&TCGICueWindow::ToggleToolbarUpdate>(this));
  CreateToolWindowToggles(*this, kCGICueCategory);
  SetCurrentActionList(previous);
}

void TCGICueWindow::CreateToolBar() {
  struct TButton {
    const char* action;
    QStyle::StandardPixmap icon;
  };
  const TButton buttons[] = {{"CGI_Resume", QStyle::SP_MediaPlay},
                             {"CGI_Stop", QStyle::SP_MediaPause},
                             {"CGI_Delete", QStyle::SP_DialogDiscardButton},
                             {"CGI_Clear", QStyle::SP_TrashIcon}};
  for (const TButton& button : buttons) {
    TCustomAction* action = FindAction(*actions_, button.action);
    if (action) toolBar_->addWidget(new TActionToolButton(*action, button.icon, toolBar_));
  }
  // What the buttons show follows the queue at once, before the idle pass comes round.
  for (int i = 0; i < actions_->ActionCount(); ++i) actions_->Action(i)->Update();
}

void TCGICueWindow::QueueChanged() {
  // Read before the refresh, because the model's reset clears the selection. The row number is
  // kept, not the request: with 3 requests and row 2 selected, removing one leaves a count of 2,
  // so 2 < 2 fails and nothing is selected; with row 1 selected, row 1 is selected again.
  const int32_t selected = Selected();
  model_->Refresh();
  if (selected >= 0 && queue_ && selected < queue_->Count()) Select(selected);
  for (int i = 0; i < actions_->ActionCount(); ++i) actions_->Action(i)->Update();
}

void TCGICueWindow::SetListFont(const QFont& font) { ApplyToolListLook(*list_, font); }

int32_t TCGICueWindow::Selected() const {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TCGICueWindow::Select(int32_t index) {
  // The -1 that Selected gives for no selection, or a row past the end, clears the selection.
  if (index < 0 || index >= model_->rowCount()) {
    list_->clearSelection();
    return;
  }
  list_->setCurrentIndex(model_->index(index, 0));
  list_->selectionModel()->select(model_->index(index, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TCGICueWindow::PostCancellation(int32_t index) {
  const TCGICue* cue = queue_ ? queue_->Items(index) : nullptr;
  // A request without a window gets no message, but CancelRequest and CancelAll still remove it.
  if (!cue || !cue->Window) return;
  cue->Window->PostText(MakeTextHTML(Format(kTextCGICancelled, cue->Script)), cue->Script, cue->Frame, cue->Data);
}

void TCGICueWindow::CancelRequest(int32_t index) {
  if (!queue_ || !queue_->Items(index)) return;
  // Posted first: the message is built from the request's own texts, which are read from the
  // queue's entry before Delete takes it away.
  PostCancellation(index);
  queue_->Delete(index);
}

void TCGICueWindow::CancelAll() {
  if (!queue_) return;
  // Nothing is removed inside the loop, so the indices hold and each request is visited before
  // Clear.
  for (int32_t index = 0; index < queue_->Count(); ++index) PostCancellation(index);
  queue_->Clear();
}

void TCGICueWindow::LoadState(TStoreReader& reader) {
  TBaseToolWindow::LoadState(reader);
  LoadColumnWidths(reader, *list_);
  toolBar_->setVisible(ReadBoolDef(reader, Name() + ".ToolBar + Visible", true));
}

void TCGICueWindow::SaveState(TStoreWriter& writer) {
  TBaseToolWindow::SaveState(writer);
  SaveColumnWidths(writer, *list_);
  // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
  // window is closed, and the bar would then be missing after the next load.
  writer.WriteBool(Name() + ".ToolBar + Visible", !toolBar_->isHidden());
}

void TCGICueWindow::ResumeExecute(TObject*) {
  // The flag is set first, since both update handlers read it: Resume is disabled and Stop
  // enabled. Only then is a request started, so a starter that asks Active finds true.
  active_ = true;
  for (int i = 0; i < actions_->ActionCount(); ++i) actions_->Action(i)->Update();
  if (StartNextRequest) StartNextRequest();
}
void TCGICueWindow::ResumeUpdate(TObject* sender) { static_cast<TCustomAction*>(sender)->SetEnabled(!active_); }

void TCGICueWindow::StopExecute(TObject*) {
  // Requests already queued stay queued, and a run in progress is not touched here.
  active_ = false;
  for (int i = 0; i < actions_->ActionCount(); ++i) actions_->Action(i)->Update();
}
void TCGICueWindow::StopUpdate(TObject* sender) { static_cast<TCustomAction*>(sender)->SetEnabled(active_); }

void TCGICueWindow::DeleteExecute(TObject*) { CancelRequest(Selected()); }
void TCGICueWindow::DeleteUpdate(TObject* sender) { static_cast<TCustomAction*>(sender)->SetEnabled(Selected() >= 0); }

void TCGICueWindow::ClearExecute(TObject*) { CancelAll(); }
void TCGICueWindow::ClearUpdate(TObject* sender) {
  static_cast<TCustomAction*>(sender)->SetEnabled(queue_ && queue_->Count() > 0);
}

// isHidden looks at the bar's own state, so the toggle and its check mark agree even while the
// window is not on screen.
void TCGICueWindow::ToggleToolbarExecute(TObject*) { toolBar_->setVisible(toolBar_->isHidden()); }
void TCGICueWindow::ToggleToolbarUpdate(TObject* sender) {
  static_cast<TCustomAction*>(sender)->SetChecked(!toolBar_->isHidden());
}

}  // namespace qm
