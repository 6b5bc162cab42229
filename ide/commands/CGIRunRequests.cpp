/*
 * Turns a browser's CGI request into a debugger run, or leaves it in the queue. Both ways in, a
 * new request and the next waiting one, check that the session is idle and the queue window
 * active, then go through the same preparation and start. Preparation fills the debugger's
 * settings and the shared run variables, so it has to succeed before the debugger is started.
 */
#include "ide/commands/CGIRunRequests.h"

#include <memory>

#include "debug/cgi/TextHTML.h"
#include "ide/GlobalObjects.h"
#include "ide/cgi/CGICueWindow.h"
#include "ide/cgi/WBWindow.h"
#include "ide/commands/PageHelpers.h"
#include "ide/commands/RunPreparation.h"
#include "ide/commands/RunValues.h"
#include "ide/mainform/MainForm.h"
#include "platform/rtl/Exception.h"
#include "resources/CGITexts.h"

namespace qm {
namespace {

// Without the queue window nobody could ever stop the queue: requests then run.
bool QueueRunning() {
  auto* window = dynamic_cast<TCGICueWindow*>(CGICueWindow);
  return !window || window->Active();
}

bool SessionIdle() { return PerlDebugger && PerlDebugger->State() == TDebuggerState::dsIdle; }

}  // namespace

bool PrepareCGIRun(bool /*step*/, uint8_t method, const std::string& script, const std::string& data,
                   const std::string& boundary) {
  // Pages are saved before any setting is touched, so a failed save leaves the previous run's
  // settings and output as they were.
  if (!PerlDebugger || !SaveAllPages()) return false;
  EndRunOutput();
  TDebugRunSettings& settings = PerlDebugger->Settings();
  settings.Boundary = boundary;
  settings.RequestData = data;
  settings.ScriptPath = script;
  settings.Arguments.clear();
  settings.Switches.clear();
  ApplyRunOptions();
  // Cleared after ApplyRunOptions, so no input file or text set up to here reaches the request.
  settings.InputFileName.clear();
  settings.InputText.clear();
  settings.RedirectStreams = true;
  settings.CGIMode = true;
  // Any method value other than the two POST kinds runs as GET.
  settings.Method = method == cmMultipartPost ? TRequestMethod::PostMultipart
                    : method == cmPost        ? TRequestMethod::PostUrlEncoded
                                              : TRequestMethod::Get;
  ApplyCookieText();
  // The request data comes from the browser window in the page's code already.
  TScriptInputEncoder input(RunOption ? RunOption->InCharCode() : TCharCode::ccSJIS);
  if (!EncodeRunInput(input)) return false;
  RunRequestData = data;
  RunBrowserScript = script;
  RunBrowserBuffer = std::make_unique<TWorkStream>();
  RunInputKind = 4;
  RunOutputKind = 4;
  return true;
}

bool RunCGIRequest(const TCGICue& cue) {
  if (!PrepareCGIRun(cue.Step, cue.Method, cue.Script, cue.Data, cue.Boundary)) return false;
  // Set only once preparation has succeeded, and before the debugger starts. The window becomes
  // null when the cue's window is no TWBWindow.
  RunCGIURL = cue.Script;
  RunCGIFrame = cue.Frame;
  RunCGIWindow = dynamic_cast<TWBWindow*>(cue.Window);
  if (cue.Step)
    PerlDebugger->StepOver();
  else
    PerlDebugger->Run();
  return true;
}

bool RunOrQueueCGIRequest(const TCGICue& cue) {
  // The empty-queue test keeps arrival order: with one request waiting, a new one goes behind it
  // even when the session is idle.
  if (SessionIdle() && CGICueManager && CGICueManager->Count() == 0 && QueueRunning()) {
    if (RunCGIRequest(cue)) return true;
  }
  // A request that could not be prepared also lands here.
  if (CGICueManager) CGICueManager->Add(cue);
  return false;
}

void RunNextCGIRequest() {
  if (!QueueRunning() || !SessionIdle() || !CGICueManager || CGICueManager->Count() == 0) return;
  // A copy: the run may change the queue.
  const TCGICue cue = *CGICueManager->Items(0);
  // A request whose pages could not be saved stays first in the queue.
  if (!RunCGIRequest(cue)) return;
  if (cue.Window)
    cue.Window->PostText(MakeTextHTML(Format(kTextCGIRunning, cue.Script)), cue.Script, cue.Frame, cue.Data);
  CGICueManager->Delete(0);
}

}  // namespace qm
