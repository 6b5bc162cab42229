// The handlers of the main window's components: the status bar following the active MDI child,
// the commands while the toolbars are customised, the window list, the shortcut dialog's files,
// the replace prompt of the find engine and the hints of hovered menu items.
#include "ide/mainform/MainForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/window/MOXFinder.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/Application.h"
#include "resources/MainFormMessageTexts.h"
#include "ui/CoolDialog.h"
#include "ui/EditorStatusBar.h"
#include "ui/LtAction.h"
#include "ui/ShortCutData.h"

namespace qm {

void TMainForm::BindComponentEvents() {
  actionList1_->OnUpdate = TActionList::TActionEvent::Of<&TMainForm::ActionList1Update>(this);
  statusAction_->OnUpdate = TNotifyEvent::Of<&TMainForm::StatusActionUpdate>(this);
}

void TMainForm::StatusActionUpdate(TObject* /*sender*/) {
  QWidget* child = ActiveMDIChild();
  // A child that is gone since the last call counts as a change, though both are null now.
  if (statusChildKnown_ && child == statusChild_.data() && (child != nullptr) == statusHadChild_) return;
  statusChildKnown_ = true;
  statusChild_ = child;
  statusHadChild_ = child != nullptr;
  if (child && links_.EditorWindows && links_.EditorWindows->IsEditorWindow(child)) {
    links_.EditorWindows->UpdateStatus(child, *editorStatusBar_);
    return;
  }
  editorStatusBar_->SetCharCodeIndex(-1);
  editorStatusBar_->SetInputStateIndex(-1);
  editorStatusBar_->SetSelectStateIndex(-1);
  editorStatusBar_->SetCaretInfo(false, false, 0, 0, 0, 0);
}

void TMainForm::ActionList1Update(TBasicAction* action, bool& handled) {
  // So that every button can be dragged while the toolbars are customised.
  if (!links_.ToolBars || !links_.ToolBars->CustomizeShowing()) return;
  if (auto* command = dynamic_cast<TCustomAction*>(action)) command->SetEnabled(true);
  handled = true;
}

void TMainForm::WindowList1Click(QWidget* window) {
  if (!window) window = ActiveMDIChild();
  if (!window) return;
  if (IsMDIChild(window)) {
    auto* frame = static_cast<QMdiSubWindow*>(window->parentWidget());
    if (frame->isMinimized()) frame->showNormal();
    mdiArea_->setActiveSubWindow(frame);
    return;
  }
  QWidget* top = window->window();
  if (top->isMinimized()) top->showNormal();
  top->raise();
  top->activateWindow();
}

QWidget* TMainForm::WindowList1QueryActive() const { return ActiveMDIChild(); }

void TMainForm::ShortCutDialog1LoadFile(TObject* /*sender*/) {
  if (!links_.ShortCutDialog) return;
  TCoolOpenDialog dialog;
  dialog.SetFilter(kTextShortCutFileFilter);
  dialog.SetDefaultExt("map");
  dialog.SetOptions(dialog.Options() | TOpenOption::FileMustExist);
  if (!dialog.Execute()) return;
  try {
    TShortCutData data;
    data.LoadFromFile(dialog.FileName());
    links_.ShortCutDialog->SetData(data);
  } catch (...) {
    // The dialog keeps the map it had.
    Application().HandleException();
  }
}

void TMainForm::ShortCutDialog1SaveFile(TObject* /*sender*/) {
  if (!links_.ShortCutDialog) return;
  TCoolSaveDialog dialog;
  dialog.SetFilter(kTextShortCutFileFilter);
  dialog.SetDefaultExt("map");
  dialog.SetOptions(dialog.Options() | TOpenOption::OverwritePrompt);
  if (!dialog.Execute()) return;
  try {
    links_.ShortCutDialog->Data().SaveToFile(dialog.FileName());
  } catch (...) {
    Application().HandleException();
  }
}

void TMainForm::BindFinderEvents() {
  moxFinder1_->OnStartReplace = TNotifyEvent::Of<&TMainForm::ReplaceStarted>(this);
  moxFinder1_->OnReplaceProgress = TReplaceProgressEvent::Of<&TMainForm::ReplaceProgressed>(this);
  moxFinder1_->OnEndReplace = TNotifyEvent::Of<&TMainForm::ReplaceEnded>(this);
  moxFinder1_->OnLockUpdate = TNotifyEvent::Of<&TMainForm::FinderLockUpdate>(this);
  moxFinder1_->OnUnlockUpdate = TNotifyEvent::Of<&TMainForm::FinderUnlockUpdate>(this);
  moxFinder1_->OnQueryReplace = {};
}

void TMainForm::ReplaceStarted(TObject* /*sender*/) {
  // Without a prompt nobody can answer: the finder then cancels where it would ask.
  moxFinder1_->OnQueryReplace =
      links_.ReplacePrompt ? TQueryReplaceEvent::Of<&TMainForm::ReplaceQueried>(this) : TQueryReplaceEvent();
  if (links_.ReplacePrompt) links_.ReplacePrompt->Start();
}

void TMainForm::ReplaceQueried(TObject* /*sender*/, uint16_t& queryButton) {
  if (links_.ReplacePrompt) queryButton = links_.ReplacePrompt->TakeAnswer();
}

void TMainForm::ReplaceProgressed(TObject* /*sender*/, int32_t position, int32_t maximum) {
  if (links_.ReplacePrompt) links_.ReplacePrompt->Progress(position, maximum);
}

void TMainForm::ReplaceEnded(TObject* /*sender*/) {
  if (links_.ReplacePrompt) links_.ReplacePrompt->End();
}

namespace {

// The editor window the finder searches, as a widget.
QWidget* SearchedWidget(const TMOXFinder& finder) {
  TFinderWindow* window = finder.MOXWindow();
  return window ? dynamic_cast<QWidget*>(&window->FinderComponent()) : nullptr;
}

}  // namespace

void TMainForm::FinderLockUpdate(TObject* /*sender*/) {
  if (QWidget* window = SearchedWidget(*moxFinder1_)) window->setUpdatesEnabled(false);
}

void TMainForm::FinderUnlockUpdate(TObject* /*sender*/) {
  if (QWidget* window = SearchedWidget(*moxFinder1_)) window->setUpdatesEnabled(true);
}

void TMainForm::ShowStatusHint(const QString& hint) { editorStatusBar_->SetText(hint.toStdString()); }

}  // namespace qm
