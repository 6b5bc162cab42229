/*
 * Stands between the customise form and the owner of the toolbars: requests go out as events, and
 * the list of known toolbars follows what the handlers leave in their reference arguments. Execute
 * makes the form, which deletes itself after closing; its destroyed signal leads back to
 * FormDestroyed, which forgets it, reports the close and frees the snapshots. The form takes those
 * snapshots when it fills its toolbar page, and RestoreToolBar rebuilds a toolbar from them.
 */
#include "ui/ToolBarCustomizeDialog.h"

#include <QObject>
#include <QWidget>

#include "platform/gui/ActionList.h"
#include "platform/gui/ContainedAction.h"
#include "ui/NeoToolBar.h"
#include "ui/ToolBarCustomizeForm.h"

namespace qm {

TToolBarCustomizeDialog::TToolBarCustomizeDialog(TComponent* owner) : TComponent(owner) {}

TToolBarCustomizeDialog::~TToolBarCustomizeDialog() {
  if (form_) {
    TToolBarCustomizeForm* form = form_;
    // Clearing form_ and disconnecting the form both keep its destroyed signal from reaching
    // FormDestroyed, so OnClose is not called from a dialog that is itself being destroyed.
    form_ = nullptr;
    form->disconnect();
    delete form;
  }
}

void TToolBarCustomizeDialog::Execute() {
  if (form_) return;
  auto* form = new TToolBarCustomizeForm(*this, dynamic_cast<QWidget*>(Owner()));
  form_ = form;
  // A closed form is deleted later, from the event loop; until then form_ stays set and Execute
  // does nothing. The handler only compares the pointer, since the form's own part is already gone
  // when destroyed is emitted.
  QObject::connect(form, &QObject::destroyed, [this, form] {
    if (form_ == form) FormDestroyed();
  });
  form->SetHelpContext(helpContext_);
  form->setWindowTitle(QString::fromStdString(title_));
  form->Open();
  if (OnShow) OnShow(*this);
}

void TToolBarCustomizeDialog::FormDestroyed() {
  form_ = nullptr;
  // The handler already sees IsCustomizing() as false, while the snapshots still exist.
  if (OnClose) OnClose(*this);
  toolBars_.FreeSnapshots();
}

void TToolBarCustomizeDialog::Close() {
  if (form_) form_->close();
}

void TToolBarCustomizeDialog::UpdateToolBarChecks() {
  if (form_) form_->UpdateChecks();
}

TCustomNeoToolBar* TToolBarCustomizeDialog::AddToolBar(const std::string& name) {
  TTBCCreateParam param;
  param.Name = name;
  return AddToolBar(param);
}

TCustomNeoToolBar* TToolBarCustomizeDialog::AddToolBar(TTBCCreateParam& param) {
  // A pointer left over from the caller must not pass for a new toolbar when no handler fills it
  // in.
  param.ToolBar = nullptr;
  if (OnAddToolBar) OnAddToolBar(*this, param);
  if (param.ToolBar) toolBars_.Add(param.ToolBar, param.Name);
  return param.ToolBar;
}

bool TToolBarCustomizeDialog::DeleteToolBar(TCustomNeoToolBar* toolBar) {
  if (!OnDeleteToolBar) return false;
  const int index = toolBars_.IndexOf(toolBar);
  // The handler gets this copy to set to null, so toolBar keeps its value for the lookup after the
  // event.
  TCustomNeoToolBar* control = toolBar;
  OnDeleteToolBar(*this, control);
  if (control) return false;
  toolBars_.Delete(index >= 0 ? index : toolBars_.IndexOf(toolBar));
  return true;
}

void TToolBarCustomizeDialog::ResetToolBars() {
  // Going backwards, a Delete shifts only entries already visited. A toolbar the owner keeps stays
  // in the list.
  for (int i = toolBars_.Count() - 1; i >= 0; --i) {
    TCustomNeoToolBar* control = toolBars_.ToolBars(i);
    if (OnDeleteToolBar) OnDeleteToolBar(*this, control);
    if (!control) toolBars_.Delete(i);
  }
}

void TToolBarCustomizeDialog::DoSetDefault() {
  if (OnSetDefault) OnSetDefault(*this);
}

bool TToolBarCustomizeDialog::DoGetVisible(TCustomNeoToolBar* toolBar) {
  bool visible = false;
  if (OnGetVisible) OnGetVisible(*this, toolBar, visible);
  return visible;
}

void TToolBarCustomizeDialog::DoChangeVisible(TCustomNeoToolBar* toolBar, bool visible) {
  if (OnChangeVisible) OnChangeVisible(*this, toolBar, visible);
}

QWidget* TToolBarCustomizeDialog::DoCreateControl(TContainedAction* action) {
  QWidget* control = nullptr;
  if (OnCreateControl) OnCreateControl(*this, action, control);
  return control;
}

void TToolBarCustomizeDialog::ClearToolBar(TCustomNeoToolBar* toolBar) {
  if (!toolBar) return;
  for (int i = toolBar->ButtonCount() - 1; i >= 0; --i) delete toolBar->Buttons(i);
}

void TToolBarCustomizeDialog::RestoreToolBar(int index) {
  if (index < 0 || index >= toolBars_.Count()) return;
  TCustomNeoToolBar* toolBar = toolBars_.ToolBars(index);
  if (!toolBar) return;
  ClearToolBar(toolBar);
  const std::vector<int>* snapshot = toolBars_.Snapshots(index);
  if (!snapshot) return;
  const int actionCount = actionList_ ? actionList_->ActionCount() : 0;
  for (const int command : *snapshot) {
    // An index outside the action list becomes a null action, which asks for a separator: with 10
    // actions, the snapshot 3, -1, 5 gives a command, a separator and a command.
    TContainedAction* action = command >= 0 && command < actionCount ? actionList_->Action(command) : nullptr;
    if (QWidget* control = DoCreateControl(action)) toolBar->AddButton(control);
  }
}

}  // namespace qm
