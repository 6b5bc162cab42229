/*
 * Turns each view command into a switch for one tool window. The execute and update procedures
 * look the window up by kind whenever they run and ask it whether it is shown, so no second copy
 * of that state has to be kept in step.
 */
#include "ide/commands/ViewCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/actions/CommandProcs.h"
#include "ide/commands/CommandTargets.h"
#include "ide/mainform/MainForm.h"
#include "ui/BaseToolWindow.h"

namespace qm {

namespace {

TBaseToolWindow* WindowOfKind(TToolWindowKind kind) { return MainForm ? MainForm->ToolWindow(kind) : nullptr; }

// The kind is a template argument, so each command gets its own function that needs nothing but
// the sender.
template <TToolWindowKind kind>
void ToggleExecute(TObject* /*sender*/) {
  if (TBaseToolWindow* window = WindowOfKind(kind)) ToggleToolWindow(*window);
}

template <TToolWindowKind kind>
void ToggleUpdate(TObject* sender) {
  // A window that cannot be found leaves the command disabled and unchecked.
  TBaseToolWindow* window = WindowOfKind(kind);
  SetSenderEnabled(sender, window != nullptr);
  SetSenderChecked(sender, window && window->Shown());
}

}  // namespace

void ShowToolWindow(TBaseToolWindow& window) {
  // ToggleToolWindow hides both the MDI frame and its content, so both have to be shown again
  // here.
  if (QMdiSubWindow* host = window.MDIWindow()) {
    host->show();
    window.show();
    host->raise();
    if (host->mdiArea()) host->mdiArea()->setActiveSubWindow(host);
    return;
  }
  window.show();
  window.raise();
}

void ToggleToolWindow(TBaseToolWindow& window) {
  if (!window.Shown()) {
    ShowToolWindow(window);
    return;
  }
  // Hiding only the content would leave an empty frame standing in the MDI area.
  if (QMdiSubWindow* host = window.MDIWindow()) host->hide();
  window.hide();
}

void RegisterViewCommands() {
  SetCommandProcs("View_CodeExplore", ToggleExecute<TToolWindowKind::CodeExplorer>,
                  ToggleUpdate<TToolWindowKind::CodeExplorer>);
  SetCommandProcs("View_Message", ToggleExecute<TToolWindowKind::Messages>, ToggleUpdate<TToolWindowKind::Messages>);
  SetCommandProcs("View_BreakPoint", ToggleExecute<TToolWindowKind::Breakpoints>,
                  ToggleUpdate<TToolWindowKind::Breakpoints>);
  SetCommandProcs("View_Watch", ToggleExecute<TToolWindowKind::Watches>, ToggleUpdate<TToolWindowKind::Watches>);
  SetCommandProcs("View_Project", ToggleExecute<TToolWindowKind::Project>, ToggleUpdate<TToolWindowKind::Project>);
  SetCommandProcs("View_CGITask", ToggleExecute<TToolWindowKind::CGIQueue>, ToggleUpdate<TToolWindowKind::CGIQueue>);
  SetCommandProcs("View_WinBar", ToggleExecute<TToolWindowKind::WindowBar>, ToggleUpdate<TToolWindowKind::WindowBar>);
}

}  // namespace qm
