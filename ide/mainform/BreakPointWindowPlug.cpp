/*
 * Creates the breakpoint window and supplies the callbacks through which it asks about the
 * session, the front source page and the loaded scripts. Each callback looks up the current state
 * when called, so these answers need not be pushed to the window.
 */
#include "ide/mainform/BreakPointWindowPlug.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

#include "ide/GlobalObjects.h"
#include "ide/debugwin/BreakPointWindow.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"

namespace qm {

TBaseToolWindow* MakeBreakPointWindow(TComponent* owner) {
  if (!PerlDebugger) return nullptr;
  auto* form = dynamic_cast<TMainForm*>(owner);
  TPerlModuleManager* modules = form && form->EditorPlumbing() ? &form->EditorPlumbing()->Modules() : nullptr;
  auto* window = new TBreakPointWindow(owner, PerlDebugger->BreakPoints(), modules);
  TPerlDebugger* debugger = PerlDebugger.get();
  window->IsSessionActive = [debugger] { return debugger->State() != TDebuggerState::dsIdle; };
  window->IsSessionPaused = [debugger] { return debugger->State() == TDebuggerState::dsBreak; };
  // The guarded pointer turns null once the form is destroyed, and then there is no page. The same
  // answer comes with no current subwindow, a released editor window, or a current page that is
  // not a TEditorFrame.
  window->ActiveSourcePage = [form = QPointer<TMainForm>(form)]() -> TEditorFrame* {
    QMdiArea* area = form ? form->MDIArea() : nullptr;
    QMdiSubWindow* frame = area ? area->currentSubWindow() : nullptr;
    auto* editor = frame ? dynamic_cast<TEditorWindow*>(frame->widget()) : nullptr;
    return editor && !editor->Released() ? dynamic_cast<TEditorFrame*>(editor->CurrentPage()) : nullptr;
  };
  window->IsScriptLoaded = [form = QPointer<TMainForm>(form)](const std::string& fileName) {
    return form && form->LoadedByScript(fileName);
  };
  SetPageDebugSite(window);
  return window;
}

}  // namespace qm
