// Binds the main window to the program's debug session: the window follows the session's events
// and sees the session through its debugger link.
#pragma once

#include <QObject>

#include "debug/session/debugger/PerlDebugger.h"
#include "ide/mainform/MainFormLinks.h"

namespace qm {

class TMainForm;

// The debug session as the main window's link sees it.
class TPerlDebuggerLink : public TDebuggerLink {
public:
  explicit TPerlDebuggerLink(TPerlDebugger& debugger) : debugger_(debugger) {}

  int32_t State() const override { return static_cast<int32_t>(debugger_.State()); }
  void Terminate() override { debugger_.Terminate(); }
  std::string CurrentFile() const override { return debugger_.CurrentFile(); }
  int32_t CurrentLine() const override { return debugger_.CurrentLine(); }
  std::string InputFileName() const override { return debugger_.Settings().InputFileName; }
  void ClearVariableCache() override;

private:
  TPerlDebugger& debugger_;
};

// A child of the form: made with it, gone with it. Its end unbinds the session's events, which
// the session outlives.
class TDebuggerPlumbing : public QObject {
public:
  TDebuggerPlumbing(TMainForm& form, TPerlDebugger& debugger);
  ~TDebuggerPlumbing() override;

private:
  TPerlDebugger& debugger_;
  TPerlDebuggerLink link_;
};

}  // namespace qm
