/*
 * Binds the debug session's commands to handlers that drive PerlDebugger, and gives browser
 * windows their way to start a run. Commands that start or continue the program first go through
 * PrepareRun and do nothing when it refuses. The update handlers read the session state afresh, so
 * a command is enabled just in the states where it applies.
 */
#include "ide/commands/DebugCommands.h"

#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/cgi/WBWindow.h"
#include "ide/commands/CGIRunRequests.h"
#include "ide/commands/CheckSyntax.h"
#include "ide/commands/CommandTargets.h"
#include "ide/commands/DebugRunLink.h"
#include "ide/commands/PageHelpers.h"
#include "ide/commands/RunPreparation.h"
#include "ide/debugwin/BreakPointWindow.h"
#include "ide/debugwin/WatchWindow.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "platform/gui/Action.h"

namespace qm {
namespace {

TDebuggerState SessionState() { return PerlDebugger ? PerlDebugger->State() : TDebuggerState::dsIdle; }

// SessionState reports dsIdle without a debugger too, so the pointer is tested as well; otherwise
// the run commands would be enabled with nothing to run.
bool IdleOrPaused() {
  const TDebuggerState state = SessionState();
  return PerlDebugger && (state == TDebuggerState::dsIdle || state == TDebuggerState::dsBreak);
}

void RunExecute(TObject* /*sender*/) {
  if (!PrepareRun()) return;
  // The mark of the line where the program paused goes before it runs on; the step handlers leave
  // it alone.
  if (MainForm && MainForm->Links().EditorWindows) MainForm->Links().EditorWindows->ClearExecutionLine();
  PerlDebugger->Run();
}

void StepExecute(TObject* /*sender*/) {
  if (PrepareRun()) PerlDebugger->StepOver();
}

void TraceExecute(TObject* /*sender*/) {
  if (PrepareRun()) PerlDebugger->StepInto();
}

void StepOutExecute(TObject* /*sender*/) {
  if (PrepareRun()) PerlDebugger->StepOut();
}

// The program plugs the link when it makes its main window; a main window made otherwise (as in
// tests) gets it at the first update of the menus, before a request from the queue or a browser
// window can need it.
void IdleOrPausedUpdate(TObject* sender) {
  PlugDebugRunLink();
  SetSenderEnabled(sender, IdleOrPaused());
}

void StopExecute(TObject* /*sender*/) {
  // The state is asked again because it may have changed since the action was last updated.
  if (PerlDebugger && PerlDebugger->State() == TDebuggerState::dsRunning) PerlDebugger->Pause();
}

void StopUpdate(TObject* sender) { SetSenderEnabled(sender, SessionState() == TDebuggerState::dsRunning); }

void TerminateExecute(TObject* /*sender*/) {
  if (PerlDebugger) PerlDebugger->Terminate();
}

void TerminateUpdate(TObject* sender) {
  // dsPausing counts too: a program that has not yet answered a pause request can still be ended.
  const TDebuggerState state = SessionState();
  SetSenderEnabled(sender, state == TDebuggerState::dsRunning || state == TDebuggerState::dsBreak ||
                               state == TDebuggerState::dsPausing);
}

void CheckTargetExecute(TObject* /*sender*/) {
  // Saving comes first because perl reads the script from disk; when it fails, no check starts.
  if (!SaveAllPages()) return;
  if (DebugOption && !DebugOption->Target().empty()) CheckSyntax(DebugOption->Target());
}

void AddBreakPointExecute(TObject* /*sender*/) {
  if (auto* window = dynamic_cast<TBreakPointWindow*>(BreakPointWindow)) window->AddByDialog();
}

void AddWatchExecute(TObject* /*sender*/) {
  auto* window = MainForm ? dynamic_cast<TWatchWindow*>(MainForm->ToolWindow(TToolWindowKind::Watches)) : nullptr;
  if (TCustomAction* add = window ? window->Action("Watch_Add") : nullptr) add->Execute();
}

}  // namespace

void RegisterDebugCommands() {
  SetCommandProcs("Debug_Run", RunExecute, IdleOrPausedUpdate);
  SetCommandProcs("Debug_Step", StepExecute, IdleOrPausedUpdate);
  SetCommandProcs("Debug_Trace", TraceExecute, IdleOrPausedUpdate);
  SetCommandProcs("Debug_StepOut", StepOutExecute, IdleOrPausedUpdate);
  SetCommandProcs("Debug_Stop", StopExecute, StopUpdate);
  SetCommandProcs("Debug_Terminate", TerminateExecute, TerminateUpdate);
  SetCommandProcs("Debug_CheckTarget", CheckTargetExecute, nullptr);
  SetCommandProcs("Debug_AddBreakPoint", AddBreakPointExecute, nullptr);
  SetCommandProcs("Debug_AddWatch", AddWatchExecute, nullptr);
  // RunOrQueue gives a reference to the hook, so this assignment plugs the function in.
  TWBWindow::RunOrQueue() = RunOrQueueCGIRequest;
}

}  // namespace qm
