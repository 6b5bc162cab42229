/*
 * Finds what a command acts on by two separate routes: the control that has the focus, or the main
 * window's current MDI child. Nothing here makes the two agree, so a command should stay with one
 * route. Each lookup answers null when a link in its chain is missing, and callers test for that.
 */
#include "ide/commands/CommandTargets.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorWindow.h"
#include "platform/gui/Action.h"
#include "ui/ActiveFormControl.h"

namespace qm {

TMOXPane* FocusedEditorPane() { return dynamic_cast<TMOXPane*>(GetActiveFormControl()); }

TMOXWindow* EditorOfPane(const TMOXPane& pane) {
  // The walk starts at the parent, so containers between pane and editor control do not matter.
  for (QWidget* widget = pane.parentWidget(); widget; widget = widget->parentWidget())
    if (auto* window = dynamic_cast<TMOXWindow*>(widget)) return window;
  return nullptr;
}

TEditorWindow* ActiveChildEditorWindow() {
  if (!MainForm || !MainForm->MDIArea()) return nullptr;
  // The current one also while another program is active.
  QMdiSubWindow* frame = MainForm->MDIArea()->currentSubWindow();
  return frame ? dynamic_cast<TEditorWindow*>(frame->widget()) : nullptr;
}

TBaseEditorFrame* ActiveChildPage() {
  TEditorWindow* window = ActiveChildEditorWindow();
  return window ? window->ActiveFrame() : nullptr;
}

void SetSenderEnabled(TObject* sender, bool enabled) {
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) action->SetEnabled(enabled);
}

void SetSenderChecked(TObject* sender, bool checked) {
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) action->SetChecked(checked);
}

}  // namespace qm
