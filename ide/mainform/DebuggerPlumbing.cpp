/*
 * Forwards the debug session's events to the main window's handlers and gives the window a link
 * back to the session. The handlers hold a plain pointer to the form, so they are valid only while
 * it lives; the constructor sets them and the destructor clears the same set.
 */
#include "ide/mainform/DebuggerPlumbing.h"

#include "ide/GlobalObjects.h"
#include "ide/mainform/MainForm.h"

namespace qm {

void TPerlDebuggerLink::ClearVariableCache() {
  if (VarCache) VarCache->Clear();
}

TDebuggerPlumbing::TDebuggerPlumbing(TMainForm& form, TPerlDebugger& debugger)
    : QObject(&form), debugger_(debugger), link_(debugger) {
  form.Links().Debugger = &link_;
  TMainForm* f = &form;
  debugger.OnStateChange = [f](TObject* sender) { f->DebuggerStateChange(sender); };
  debugger.OnSessionStart = [f](TObject* sender) { f->DebuggerStart(sender); };
  debugger.OnBreak = [f](TObject* sender) { f->DebuggerBreak(sender); };
  debugger.OnSessionEnd = [f](TObject* sender) { f->DebuggerTerminate(sender); };
  debugger.OnError = [f](TObject* sender, int32_t code) { f->DebuggerError(sender, code); };
  debugger.OnErrorOutput = [f](const char* data, int64_t count) { f->DebuggerErrorOutput(data, count); };
  debugger.OnFileLoaded = [f](TObject* sender, const std::string& fileName) { f->DebuggerLoadFile(sender, fileName); };
  debugger.Watches().OnGetCharCode = [f](TCharCode& code) { f->WatchCharCode(nullptr, code); };
}

TDebuggerPlumbing::~TDebuggerPlumbing() {
  // The form is gone by now: only the session is touched.
  debugger_.OnStateChange = nullptr;
  debugger_.OnSessionStart = nullptr;
  debugger_.OnBreak = nullptr;
  debugger_.OnSessionEnd = nullptr;
  debugger_.OnError = nullptr;
  debugger_.OnErrorOutput = nullptr;
  debugger_.OnFileLoaded = nullptr;
  // This handler sits on the watch list rather than on the debugger, so clearing the debugger's
  // own events would leave it pointing at the form.
  debugger_.Watches().OnGetCharCode = nullptr;
}

}  // namespace qm
