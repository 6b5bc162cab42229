// The module manager plugged into the main window: files the window is asked to open become
// pages of its editor windows, the pages reach the window through its page shell, the message
// window jumps into them, and the open files are part of the desktop. Plugged in when made,
// out when it goes, after the editor windows it closes first.
#pragma once

#include "ide/mainform/MainFormPageShell.h"
#include "ide/pages/EditorWindowsAdapter.h"
#include "ide/pages/PerlModuleManager.h"

namespace qm {

class TMainForm;

class TEditorPlumbing {
public:
  explicit TEditorPlumbing(TMainForm& form);
  ~TEditorPlumbing();
  TEditorPlumbing(const TEditorPlumbing&) = delete;
  TEditorPlumbing& operator=(const TEditorPlumbing&) = delete;

  TPerlModuleManager& Modules() { return modules_; }

private:
  TMainForm& form_;
  TPerlModuleManager modules_;
  TMainFormPageShell shell_;
  TEditorWindowsAdapter adapter_;
};

}  // namespace qm
