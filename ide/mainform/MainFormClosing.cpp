// Whether the program may close, and what it keeps when it does: the window placement, the
// find settings and histories, the toolbars and, without a project, the desktop.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/GlobalObjects.h"
#include "ide/UnsavedSettings.h"
#include "ide/mainform/MainForm.h"
#include "ide/windows/AppMessageBox.h"
#include "platform/gui/Message.h"
#include "resources/MainFormTexts.h"
#include "resources/RegistryTexts.h"

namespace qm {

namespace {

// Lowers a flag on every way out unless told to keep it.
class TFlagScope {
public:
  explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagScope() {
    if (!keep_) flag_ = false;
  }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  void Keep() { keep_ = true; }

private:
  bool& flag_;
  bool keep_ = false;
};

}  // namespace

bool TMainForm::CloseQuery() {
  if (links_.ToolBars && links_.ToolBars->CustomizeShowing()) links_.ToolBars->CloseCustomize();
  TFlagScope closing(closing_);

  if (links_.Debugger && links_.Debugger->State() != 0) {
    // Yes: the debugger is told to end, and the window closes again once it has.
    if (AppMessageBox(kTextQuitWhileDebugging, MB_YESNO | MB_ICONWARNING) == IDYES) {
      closing.Keep();
      PostMessage(this, QM_CLOSE_AFTER_DEBUGGER);
    }
    return false;
  }

  // The project has closed by the time the desktop would be saved.
  const bool projectOpen = links_.Project && links_.Project->IsOpen();
  if (projectOpen) {
    if (!links_.Project->CloseProject()) return false;
    TFlagScope closingProject(closingProject_);
    if (!ChildrenCloseQuery()) return false;
  } else if (!ChildrenCloseQuery()) {
    return false;
  }

  // What cannot be saved is listed for the user once the program has closed.
  PrepareToSaveSettings(this);
  SaveSettings(kSettingsWindowPlacement, [this] { SaveWindowPlacement(); });
  SaveSettings(kSettingsFind, [this] { SaveFindSettings(); });
  if (links_.ToolBars) SaveSettings(kSettingsToolBars, [this] { links_.ToolBars->SaveToolBars(); });
  // A project keeps its own windows and settings.
  if (!projectOpen && ChildWindowOption) SaveSettings(kSettingsDesktop, [] { SaveDesktop(); });
  closing.Keep();
  return true;
}

// Each MDI child asks to save its documents, in the area's order, then the form's own handler.
bool TMainForm::ChildrenCloseQuery() {
  for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    auto* form = dynamic_cast<TForm*>(window->widget());
    if (form && !form->CloseQuery()) return false;
  }
  return TStationForm::CloseQuery();
}

}  // namespace qm
