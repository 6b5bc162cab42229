// The file page's placement into a window.
#include "ide/pages/EditorFrame.h"

#include "ide/GlobalObjects.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageShell.h"

namespace qm {

void TEditorFrame::Attached(const std::string& name) {
  MOXDocManager1().SetNewDocTitle(name);
  DetectMode();
  TPageShell* shell = PageShell();
  if (Window() || !shell) return;
  const bool ownWindow = EnvironmentOption && EnvironmentOption->NewWindow && shell->TargetWindowTag() == -1;
  TEditorWindow* window = ownWindow ? shell->NewEditorWindow() : shell->TargetEditorWindow();
  if (window) window->AddPage(this);
}

}  // namespace qm
