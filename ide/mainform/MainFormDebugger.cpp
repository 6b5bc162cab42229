// The main window following the debugger: its caption, the execution line, the script's error
// output, the debugger's failures and the end of a CGI run.
#include "ide/mainform/MainForm.h"

#include <QMetaObject>

#include <memory>
#include <string>
#include <string_view>

#include "ide/GlobalObjects.h"
#include "ide/windows/AppMessageBox.h"
#include "platform/os/GuiCallQueue.h"
#include "resources/MainFormMessageTexts.h"

namespace qm {
namespace {

constexpr int32_t kDebuggerIdle = 0;
constexpr int32_t kDebuggerPaused = 3;

std::string InputFileOpenFailedText(const std::string& fileName) {
  const std::string_view format = kTextInputFileOpenFailed;
  const size_t place = format.find("%s");
  if (place == std::string_view::npos) return std::string(format);
  std::string text(format.substr(0, place));
  text += fileName;
  text += format.substr(place + 2);
  return text;
}

}  // namespace

void TMainForm::UpdateCaption() {
  const int32_t state = links_.Debugger ? links_.Debugger->State() : kDebuggerIdle;
  const bool known = state >= 1 && state <= static_cast<int32_t>(kTextDebuggerStateCaptions.size());
  if (known)
    SetCaption(QString::fromUtf8(kMainFormCaption) + ' ' +
               QString::fromUtf8(kTextDebuggerStateCaptions[static_cast<size_t>(state - 1)]));
  else
    SetCaption(QString::fromUtf8(kMainFormCaption));
  // The values the variable hints showed belong to the stop that has ended.
  if (links_.Debugger && (state == kDebuggerIdle || state == kDebuggerPaused)) links_.Debugger->ClearVariableCache();
}

void TMainForm::DebuggerStateChange(TObject* /*sender*/) {
  UpdateCaption();
  const bool idle = !links_.Debugger || links_.Debugger->State() == kDebuggerIdle;
  if (closeWhenIdle_ && idle) {
    closeWhenIdle_ = false;
    // Not inside the debugger's own notification: the close may free what sent it.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    return;
  }
  // A CGI request waiting in the queue starts once the session is idle, after this notification:
  // its start waits for the session's worker, which waits for this notification to return.
  if (idle && links_.CgiRun && !closing_)
    QMetaObject::invokeMethod(this, [this] {
      if (links_.CgiRun && !closing_) links_.CgiRun->StartNextRequest();
    }, Qt::QueuedConnection);
}

void TMainForm::DebuggerStart(TObject* /*sender*/) {
  loadedByScript_.clear();
  if (links_.EditorWindows) links_.EditorWindows->StartLineTracking();
  errorLines_.Clear();
  if (links_.Messages) links_.Messages->ClearErrorOutput();
}

void TMainForm::DebuggerBreak(TObject* /*sender*/) {
  if (!links_.Debugger || !links_.EditorWindows) return;
  links_.EditorWindows->ShowExecutionLine(links_.Debugger->CurrentFile(), links_.Debugger->CurrentLine());
}

void TMainForm::DebuggerError(TObject* /*sender*/, int32_t code) {
  if (links_.CgiRun && links_.CgiRun->HasKeptOutput()) links_.CgiRun->DiscardKeptOutput();
  FinishCgiOutput();
  std::string text;
  switch (code) {
    case 0: text = kTextDebuggerStartFailed; break;
    case 1: text = kTextDebugTargetMissing; break;
    case 2:
      text = InputFileOpenFailedText(links_.Debugger ? links_.Debugger->InputFileName() : std::string());
      break;
    case 3: text = kTextDebuggerInitFailed; break;
    default: return;
  }
  if (links_.CgiRun) links_.CgiRun->ShowRunFailure(text);
  AppMessageBox(text, MB_ICONINFORMATION);
}

void TMainForm::DebuggerTerminate(TObject* /*sender*/) {
  if (links_.EditorWindows) {
    links_.EditorWindows->ClearExecutionLine();
    links_.EditorWindows->EndLineTracking();
  }
  errorLines_.Flush();
  FinishCgiOutput();
}

void TMainForm::DebuggerLoadFile(TObject* /*sender*/, const std::string& fileName) {
  TGuiCallQueue& queue = GuiCallQueue();
  if (queue.IsGuiThread()) {
    MarkLoadedByScript(fileName);
    return;
  }
  // Raised on the debugger's frame reader: the pages belong to the GUI thread.
  std::weak_ptr<char> life = lifeToken_;
  queue.Queue([this, life, fileName] {
    if (life.lock()) MarkLoadedByScript(fileName);
  });
}

void TMainForm::MarkLoadedByScript(const std::string& fileName) {
  loadedByScript_.insert(fileName);
  if (links_.EditorWindows) links_.EditorWindows->MarkLoaded(fileName);
}

void TMainForm::DebuggerErrorOutput(const char* data, int64_t count) {
  if (!data || count <= 0) return;
  errorLines_.Write(data, count);
}

void TMainForm::WatchCharCode(TObject* /*sender*/, TCharCode& charCode) {
  if (!links_.Debugger || !links_.EditorWindows) return;
  TCharCode pageCode = charCode;
  if (links_.EditorWindows->PageCharCode(links_.Debugger->CurrentFile(), pageCode)) charCode = pageCode;
}

void TMainForm::CheckerStartFailed(TObject* /*sender*/) { AppMessageBox(kTextDebuggerStartFailed, MB_ICONINFORMATION); }

void TMainForm::FinishCgiOutput() {
  if (!links_.CgiRun) return;
  links_.CgiRun->EndRequest();
  if (!links_.CgiRun->HasKeptOutput()) return;
  if (closing_) {
    links_.CgiRun->DiscardKeptOutput();
    return;
  }
  const std::string response = links_.CgiRun->TakeKeptOutput();
  if (RunOption && RunOption->UpdateCookie()) links_.CgiRun->ApplySetCookies(response);
  links_.CgiRun->ShowResponse(response, EnvironmentOption && EnvironmentOption->NewOutputWindow);
}

}  // namespace qm
